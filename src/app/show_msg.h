#pragma once
// Modal message boxes. An answer queued in advance (app/modal_answer.h) takes the
// box instead of a person; under a headless platform (tests, scripts) and in the
// command-line modes nobody could answer one, so the text goes to standard error.
#include "app/settings_store.h"

#include <QString>

enum class MsgIcon { None, Information, Error, Question };

void ShowMessageBox(const QString &caption, const QString &text, MsgIcon icon = MsgIcon::None);

// A question with "确定" and "取消": true for OK. Where nobody could answer, the
// answer is Cancel, so nothing is thrown away unasked.
bool AskOkCancel(const QString &caption, const QString &text, MsgIcon icon = MsgIcon::None);

// kind "hint": caption "Nubelo By " + the maker's web address; kind "erro": caption
// "出错拉!请与作者联系寻求帮助 " + the author's mail address; any other kind shows nothing.
void ShowMsg(const QString &text, const QString &kind);

// A config.ini that could not be written: says so in a message box; the settings stay
// in memory and the old file is untouched.
void ReportConfigSaveFailure(const SaveResult &result);
