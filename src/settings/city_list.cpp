/*
 * Reads and writes city.dat. readLines splits the raw bytes on LF, drops a trailing CR and decodes
 * each line with Ansi::decode. The two readers filter those lines differently, one for the menu
 * and one for the drop-down. KeepCities prunes the list before WriteCityList encodes it and saves
 * it in one step.
 */
#include "settings/city_list.h"

#include "platform/ansi_codec.h"
#include "platform/save_file.h"

#include <QFile>

namespace {

// The lines of the file without their line ends (CR LF or a bare LF).
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QByteArray all = f.readAll();
    // A file that ends in CR LF leaves one last empty piece after the split, and both readers drop
    // it with the other blank lines.
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(Ansi::decode(line));
    }
    return lines;
}

}

QStringList LoadCityList(const QString &cityDatPath)
{
    QStringList out;
    for (const QString &line : readLines(cityDatPath)) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

QStringList ReadCityDropDown(const QString &cityDatPath)
{
    QStringList out;
    for (const QString &line : readLines(cityDatPath))
        if (!line.trimmed().isEmpty())
            out.append(line);
    return out;
}

QStringList KeepCities(const QStringList &items)
{
    QStringList kept;
    QString joined;
    for (const QString &item : items) {
        // This tests for a substring. Items "广州", "州", " ", "广州" keep only "广州": "州" occurs inside
        // it, the blank is skipped and the repeat is found.
        if (item.trimmed().isEmpty() || joined.contains(item))
            continue;
        if (!kept.isEmpty())
            joined += QStringLiteral("\r\n");
        joined += item;
        kept.append(item);
    }
    return kept;
}

bool WriteCityList(const QString &cityDatPath, const QStringList &cities, QString *error)
{
    QByteArray bytes;
    // The last name gets its CR LF too, and an empty list writes an empty file.
    for (const QString &c : cities)
        bytes += Ansi::encode(c) + "\r\n";
    return SaveFileAtomically(cityDatPath, bytes, error);
}
