// city.dat, the recent cities: both readers, the list a save keeps and its file.
// Input: city.dat bytes.
//
// Properties:
// - the menu's list is the drop-down's list with each line trimmed;
// - no listed city is blank or holds a line break;
// - the kept list is a part of the list in its order, keeping it again changes
//   nothing, and no city is kept that is already inside an earlier one;
// - written and read again, the kept list comes back line for line (cities that fit
//   the ANSI code page), each line ending in CR LF.
#include "fuzz_support.h"

#include "settings/city_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::ScratchDir() + QStringLiteral("city.dat");
    fuzz::WriteFile(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    const QStringList menu = LoadCityList(path);
    const QStringList dropDown = ReadCityDropDown(path);
    fuzz::Require(menu.size() == dropDown.size(), "both readers list the same lines");
    for (qsizetype i = 0; i < menu.size(); ++i) {
        fuzz::Require(menu[i] == dropDown[i].trimmed(), "the menu shows the drop-down's line trimmed",
                      fuzz::Shown(menu[i]) + QStringLiteral(" / ") + fuzz::Shown(dropDown[i]));
        fuzz::Require(!menu[i].isEmpty() && !dropDown[i].contains(u'\n'),
                      "a listed city is not blank and has no line break", fuzz::Shown(dropDown[i]));
    }

    const QStringList kept = KeepCities(dropDown);
    fuzz::Require(KeepCities(kept) == kept, "keeping the kept list again changes nothing");
    qsizetype from = 0;
    QStringList earlier;
    for (const QString &c : kept) {
        const qsizetype at = dropDown.indexOf(c, from);
        fuzz::Require(at >= 0, "the kept cities are a part of the list, in order", fuzz::Shown(c));
        from = at + 1;
        fuzz::Require(!earlier.join(QStringLiteral("\r\n")).contains(c),
                      "no kept city is inside an earlier one", fuzz::Shown(c));
        earlier.append(c);
    }

    QStringList fitting;
    for (const QString &c : kept)
        if (fuzz::FitsAnsi(c))
            fitting.append(c);
    const QString out = fuzz::ScratchDir() + QStringLiteral("written/city.dat");
    QDir().mkpath(fuzz::ScratchDir() + QStringLiteral("written"));
    QString error;
    fuzz::Require(WriteCityList(out, fitting, &error), "city.dat is written", error);
    fuzz::Require(ReadCityDropDown(out) == fitting, "the written cities read back line for line",
                  fitting.join(u'|'));
    const QByteArray bytes = fuzz::ReadFile(out);
    fuzz::Require(bytes.count("\r\n") == fitting.size() && (bytes.isEmpty() || bytes.endsWith("\r\n")),
                  "every written line ends in CR LF");
    return 0;
}
