// The shipped network plug-ins on any answer of their services: the JSON taken apart
// into the 39 texts handed to the program, and Open-Meteo's choice of a place.
// Input: one byte choosing the answer (0 China Meteorological Administration
// forecast, 1 Open-Meteo forecast, 2 Open-Meteo place search, the rest of the byte
// values repeat them), then the city as the program passes it (GBK) NUL the answer.
//
// Properties:
// - every one of the 39 slots is set, whatever the answer;
// - a failed answer leaves every slot empty;
// - a good answer names every day, and no text carries the services' 9999 for a
//   missing value (the city's name, the user's own text, aside); a temperature is whole degrees (never "-0") or empty;
// - a chosen place lies on the globe.
#include "fuzz_support.h"

#include "cma_forecast.h"
#include "gbk.h"
#include "openmeteo_forecast.h"
#include "plugin_fetch.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Progress reports go to a widget's endpoint; here there is none to disturb.
    qputenv("XDG_RUNTIME_DIR", fuzz::ScratchDir().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int which = data[0] % 3;
    const QList<QByteArray> f = fuzz::Fields(data + 1, size - 1, 2);
    const std::string area = f[0].toStdString();
    const std::string json = f[1].toStdString();

    if (which == 2) {
        const auto place = openmeteo::ChoosePlace(json, nubelo_forecast::SplitPlaceName(
                                                            nubelo_http::GbkToUtf8(area)));
        if (place.result == NUBELO_RESULT_OK)
            fuzz::Require(std::fabs(place.latitude) <= 90 && std::fabs(place.longitude) <= 180,
                          "a chosen place lies on the globe",
                          QStringLiteral("%1, %2").arg(place.latitude).arg(place.longitude));
        return 0;
    }

    const nubelo_inputs in{"0123456789abcdef0123456789abcdef", area.c_str(), "59287", "", "", "", 0, 0};
    const char *given[NUBELO_OUTPUT_COUNT] = {};
    const char **out[NUBELO_OUTPUT_COUNT];
    for (int i = 0; i < NUBELO_OUTPUT_COUNT; ++i)
        out[i] = &given[i];
    const int result = nubelo_forecast::RunFetch(&in, out, [&](const nubelo_forecast::FetchRequest &r,
                                                                nubelo_forecast::Outputs &texts) {
        return which == 0 ? cma::ForecastTexts(json, r.area, texts) : openmeteo::ForecastTexts(json, r.area, texts);
    });

    const QString areaText = Ansi::decode(area.c_str());
    static const QRegularExpression wholeDegrees(QStringLiteral("^(0|-?[1-9][0-9]*)$"));
    for (int i = 0; i < NUBELO_OUTPUT_COUNT; ++i) {
        fuzz::Require(given[i] != nullptr, "every slot is set", QString::number(i + 1));
        const QString text = Ansi::decode(given[i]);
        if (result != NUBELO_RESULT_OK) {
            fuzz::Require(text.isEmpty(), "a failed answer leaves every slot empty", fuzz::Shown(text));
            continue;
        }
        // The city's own name is the user's text and may hold anything.
        QString ours = text;
        if (!areaText.isEmpty())
            ours.remove(areaText);
        fuzz::Require(!ours.contains(QStringLiteral("9999")), "no text carries the 9999 of a missing value",
                      QStringLiteral("slot %1: ").arg(i + 1) + fuzz::Shown(text));
        if (i < 6)
            fuzz::Require(!text.isEmpty(), "a good answer names every day", QString::number(i + 1));
        if (i >= 24 && i < 36)
            fuzz::Require(text.isEmpty() || wholeDegrees.match(text).hasMatch(),
                          "a temperature is whole degrees or empty", fuzz::Shown(text));
    }
    return 0;
}
