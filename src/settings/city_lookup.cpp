#include "settings/city_lookup.h"

#include "platform/ansi_codec.h"
#include "platform/ini_file.h"

#include <QCollator>
#include <QFile>

#include <algorithm>

QString LookupStation(const QString &codeIniPath, const QString &name)
{
    const QString code = IniFile(codeIniPath).ReadString(QStringLiteral("stations"), name,
                                                         kNoStationCode);
    // An entry without a code cannot be fetched; it is as good as a missing one.
    return code.isEmpty() ? kNoStationCode : code;
}

QStringList BuildStationNamesFromBytes(const QByteArray &codeIni)
{
    QStringList names;
    for (const QByteArray &line : codeIni.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        names.append(Ansi::decode(line.left(eq)));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort keys once instead of collating pairs: 2,400 names sort in about a millisecond.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(names.size());
    // Folding the case first keeps the order free of letter case whatever the locale
    // (the C locale's collator would otherwise put "B" before "a").
    for (QString &n : names)
        keyed.emplace_back(collator.sortKey(n.toCaseFolded()), std::move(n));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(qsizetype(keyed.size()));
    for (size_t i = 0; i < keyed.size(); ++i) {
        if (i > 0 && keyed[i].first.compare(keyed[i - 1].first) == 0)
            continue;
        sorted.append(std::move(keyed[i].second));
    }
    return sorted;
}

QStringList BuildStationNames(const QString &codeIniPath)
{
    QFile f(codeIniPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return BuildStationNamesFromBytes(f.readAll());
}

namespace {

QChar upperLatin(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 'a' + 'A') : c;
}

bool startsWithLatinInsensitive(const QString &name, const QString &typed)
{
    if (name.size() < typed.size())
        return false;
    for (qsizetype i = 0; i < typed.size(); ++i)
        if (upperLatin(name[i]) != upperLatin(typed[i]))
            return false;
    return true;
}

}

QStringList SuggestStations(const QStringList &names, const QString &typed)
{
    QStringList out;
    for (const QString &n : names)
        if (startsWithLatinInsensitive(n, typed))
            out.append(n);
    return out;
}

CityChoice CheckCity(const QString &codeIniPath, const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return {CityCheck::EmptyName, {}};
    const QString code = LookupStation(codeIniPath, typed);
    if (code == kNoStationCode)
        return {CityCheck::NotFound, {}};
    return {CityCheck::Found, code};
}
