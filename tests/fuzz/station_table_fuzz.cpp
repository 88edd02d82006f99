// The station table code.ini and the suggestions for a typed city name.
// Input: typed name (UTF-8) NUL code.ini bytes.
//
// Properties:
// - the names read from the file and from its bytes are the same list;
// - the list is its own table: a code.ini made of its names gives the list again
//   (sorted once, names kept once);
// - suggestions are names of the list, in list order, that begin with what was typed;
//   typing nothing suggests every name, and typing more only narrows the suggestions;
// - a lookup always answers a code or "0", never nothing.
#include "fuzz_support.h"

#include "settings/city_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> f = fuzz::Fields(data, size, 2);
    const QString typed = QString::fromUtf8(f[0]);
    const QString path = fuzz::ScratchDir() + QStringLiteral("code.ini");
    fuzz::WriteFile(path, f[1]);

    const QStringList names = BuildStationNames(path);
    fuzz::Require(names == BuildStationNamesFromBytes(f[1]), "file and bytes give the same names");

    bool allFit = true;
    QByteArray table = "[stations]\r\n";
    for (const QString &n : names) {
        allFit = allFit && fuzz::FitsAnsi(n);
        table += Ansi::encode(n) + "=1\r\n";
    }
    if (allFit)
        fuzz::Require(BuildStationNamesFromBytes(table) == names, "the names make a table of themselves",
                      names.join(u'|'));

    fuzz::Require(SuggestStations(names, QString()) == names, "typing nothing suggests every name");
    const QStringList suggested = SuggestStations(names, typed);
    qsizetype from = 0;
    for (const QString &s : suggested) {
        const qsizetype at = names.indexOf(s, from);
        fuzz::Require(at >= 0, "suggestions are names of the list, in its order", s);
        from = at + 1;
        fuzz::Require(s.size() >= typed.size(), "a suggestion is at least as long as what was typed", s);
    }
    if (!typed.isEmpty())
        fuzz::Require(SuggestStations(SuggestStations(names, typed.chopped(1)), typed) == suggested,
                      "typing one more character only narrows the suggestions");

    fuzz::Require(!LookupStation(path, typed).isEmpty(), "a lookup answers a code or \"0\"");
    return 0;
}
