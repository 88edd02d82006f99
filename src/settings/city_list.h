#pragma once
// city.dat, the cities the user has chosen before: GBK, one name a line, every line
// ending in CR LF when the program writes it, first chosen first.
#include <QString>
#include <QStringList>

// For the context menu: each line trimmed of blanks, empty lines dropped, file order
// and duplicates kept. A missing file is an empty list.
QStringList LoadCityList(const QString &cityDatPath);

// For the dialog's drop-down: every line whose trimmed text is not empty, unchanged.
QStringList ReadCityDropDown(const QString &cityDatPath);

// The list the save writes: items in order, skipping blank ones and any item whose
// text already occurs inside the items kept so far (joined with CR LF), so a name
// that is part of a longer one kept earlier is skipped too.
QStringList KeepCities(const QStringList &items);

// Replaces city.dat in one atomic step; false with `error` set when it cannot.
bool WriteCityList(const QString &cityDatPath, const QStringList &cities, QString *error);
