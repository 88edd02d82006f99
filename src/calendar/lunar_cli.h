#pragma once
// `Nubelo --lunar [FROM [TO]]`: one line per date from FROM to TO inclusive
// (one date without TO, today without either), for scripts and status bars:
//   YYYY-MM-DD <TAB> code <TAB> lunar date <TAB> solar term <TAB> festivals
// Empty fields stay empty, so every line has exactly four tabs.
#include <QStringList>
#include <QTextStream>

// `args` are the arguments after --lunar. Returns the exit status: 0, or 2
// after a one-line message on `err` when an argument is not a valid
// YYYY-MM-DD date, there are more than two, or TO lies before FROM.
int RunLunarCommand(const QStringList &args, QTextStream &out, QTextStream &err);
