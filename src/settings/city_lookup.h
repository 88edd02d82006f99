#pragma once
// The station table code.ini (section "stations", name=code, GBK) turns the city
// name a user types into the area code the weather plug-ins are asked for.
#include <QString>
#include <QStringList>

// What every lookup answers when a name is not in the table: no city has code "0".
inline const QString kNoStationCode = QStringLiteral("0");

// The code stored for `name`, passed exactly as typed, or "0". The file is read
// afresh on every call, so an edited table counts at once.
QString LookupStation(const QString &codeIniPath, const QString &name);

// Every text that stands before the first "=" of a line, unchanged, sorted by the
// user's locale without regard to letter case; names that compare equal are kept once.
QStringList BuildStationNames(const QString &codeIniPath);
QStringList BuildStationNamesFromBytes(const QByteArray &codeIni);

// The station names that begin with `typed`, in list order. Only the Latin letters
// a to z are compared without regard to case; every other character must match.
QStringList SuggestStations(const QStringList &names, const QString &typed);

// What a typed city name comes to: blank (nothing but blanks), not in the table, or
// found with its code. The name is looked up as typed, untrimmed.
enum class CityCheck { Found, EmptyName, NotFound };
struct CityChoice {
    CityCheck check = CityCheck::NotFound;
    QString code;
};
CityChoice CheckCity(const QString &codeIniPath, const QString &typed);
