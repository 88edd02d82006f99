#pragma once
// The file and font dialogs. Each takes an answer queued in advance first
// (app/modal_answer.h); under a headless platform, where nobody could answer, a
// dialog without a queued answer counts as cancelled.
#include "app/modal_answer.h"

#include <QString>
#include <optional>

class QWidget;

// filter in Qt's form ("Icons (*.ico)"); the dialog opens in folder (empty: where
// the desktop chooses). An empty name: cancelled.
QString AskOpenFileName(QWidget *parent, const QString &caption, const QString &filter,
                        const QString &folder = QString());
// A name typed without a suffix gets defaultSuffix (when given); replacing an
// existing file is what the person asked for, so there is no second question.
QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter,
                        const QString &defaultSuffix = QString());

// The font dialog, opened on initial; it also offers the text colour, as the
// desktop's own font dialog does. Nothing when cancelled.
std::optional<ModalFont> AskFont(QWidget *parent, const QString &caption, const ModalFont &initial);
