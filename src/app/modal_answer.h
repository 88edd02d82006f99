#pragma once
// The one seam every modal dialog of the program goes through (message boxes, file
// and font dialogs): an answer queued in advance (pub_var::ModalAnswers) is taken
// by the next dialog of its kind, which then does not show at all. Tests and
// scripts use it so that nothing ever waits for a person.
#include "app/colors.h"

#include <QString>
#include <optional>

enum class ModalKind { MessageBox, OpenFile, SaveFile, Font };

// A font as the font dialog returns it: family, size in points, styles and colour.
struct ModalFont {
    QString family;
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    TColor color = clBlack;
};

struct ModalAnswer {
    ModalKind kind = ModalKind::MessageBox;
    bool accepted = true;     // false: the person cancelled
    QString fileName;         // OpenFile, SaveFile
    ModalFont font;           // Font
    // Filled in when the answer is taken: what the dialog would have shown (the
    // caption, and the message or the file filter).
    QString caption;
    QString text;
};

// The first queued answer of this kind, moved to pub_var::ModalAnswered with the
// dialog's caption and text; nothing when none is queued.
std::optional<ModalAnswer> TakeModalAnswer(ModalKind kind, const QString &caption, const QString &text);
