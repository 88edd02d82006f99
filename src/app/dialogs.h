#pragma once
// The program's modal file dialogs, and the seam through which tests answer every
// modal dialog (file dialogs and message boxes) in advance: no test waits for a
// person, and under a headless platform nothing is ever shown.
#include <QString>
#include <QStringList>

class QWidget;

// A save dialog owned by owner with filter in Qt's form ("文本文件 (*.txt)"). A name
// typed without a suffix gets defaultSuffix. Returns the chosen file, or an empty
// string when the user cancelled (or nobody could answer: a headless platform).
QString AskSaveFileName(QWidget *owner, const QString &filter, const QString &defaultSuffix);

namespace DialogSeam {
// The next file dialog returns fileName without showing anything (empty: cancel).
// Answers queue up in order.
void AnswerNextFileDialog(const QString &fileName);
// From now on message boxes are appended to log as "caption\ntext" instead of being
// shown; nullptr shows them again.
void RecordMessageBoxes(QStringList *log);
// The log message boxes go to, or nullptr.
QStringList *MessageBoxLog();
}
