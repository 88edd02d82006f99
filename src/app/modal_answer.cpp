/*
 * Scans the queue from front to back, so answers of one kind are used in the order they were
 * queued.
 */
#include "app/modal_answer.h"

#include "app/pub_var.h"

std::optional<ModalAnswer> TakeModalAnswer(ModalKind kind, const QString &caption, const QString &text)
{
    for (qsizetype i = 0; i < pub_var::ModalAnswers.size(); ++i) {
        if (pub_var::ModalAnswers[i].kind != kind)
            continue;
        // Removed from the queue, so it answers only one dialog.
        ModalAnswer a = pub_var::ModalAnswers.takeAt(i);
        a.caption = caption;
        a.text = text;
        pub_var::ModalAnswered.append(a);
        return a;
    }
    return std::nullopt;
}
