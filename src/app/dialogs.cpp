/*
 * Lets tests answer file dialogs in advance through a FIFO queue and capture message boxes through
 * a log pointer, both held in function-local statics. AskSaveFileName takes a queued answer first,
 * and shows a real dialog only when the queue is empty and the platform is not headless.
 */
#include "app/dialogs.h"

#include "platform/display.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QQueue>

namespace {

// Test seam state: only tests fill it.
QQueue<QString> &fileAnswers()
{
    static QQueue<QString> answers;
    return answers;
}

// The pointer is not owned, so the caller must keep the list alive while it is installed.
QStringList *&messageLog()
{
    static QStringList *log = nullptr;
    return log;
}

}

namespace DialogSeam {

void AnswerNextFileDialog(const QString &fileName)
{
    fileAnswers().enqueue(fileName);
}

void RecordMessageBoxes(QStringList *log)
{
    messageLog() = log;
}

QStringList *MessageBoxLog()
{
    return messageLog();
}

}

QString AskSaveFileName(QWidget *owner, const QString &filter, const QString &defaultSuffix)
{
    QString name;
    // A queued answer, even an empty one, is used up in place of showing the dialog.
    if (!fileAnswers().isEmpty()) {
        name = fileAnswers().dequeue();
    } else if (!IsHeadlessPlatform()) {
        QFileDialog dialog(owner, QString(), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        // Replacing a file is what the user asked for; no second question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            name = dialog.selectedFiles().constFirst();
    }
    // The suffix is added whether the name came from the queue or from the dialog; an empty name
    // stays empty.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += u'.' + defaultSuffix;
    return name;
}
