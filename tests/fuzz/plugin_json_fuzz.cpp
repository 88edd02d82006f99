// The shipped network plug-ins on any answer of their services: the JSON taken apart
// into the 39 texts handed to the program, and Open-Meteo's choice of a place.
// Input: one byte choosing the answer (0 China Meteorological Administration
// forecast, 1 Open-Meteo forecast, 2 Open-Meteo place search, the rest of the byte
// values repeat them), then the city as the program passes it (GBK) NUL the answer.
//
// Properties:
// - every one of the 39 slots is set, whatever the answer;
// - a failed answer leaves every slot empty;
// - a good answer names every day;
// - a 9999 (the services' mark of a missing value, as a number or a text) counts as
//   the value not being there: the texts are the same as for the answer with every
//   such member left out (and every such array element null); a temperature is whole degrees (never "-0") or empty;
// - a chosen place lies on the globe.
#include "fuzz_support.h"

#include "cma_forecast.h"
#include "gbk.h"
#include "openmeteo_forecast.h"
#include "plugin_fetch.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace {

using nlohmann::json;

bool IsMissingMark(const json &v)
{
    if (v.is_number())
        return v.get<double>() == 9999;
    if (!v.is_string())
        return false;
    const std::string &t = v.get_ref<const std::string &>();
    const auto first = t.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    const std::string trimmed = t.substr(first, t.find_last_not_of(" \t\r\n") - first + 1);
    char *end = nullptr;
    return std::strtod(trimmed.c_str(), &end) == 9999 && end && *end == '\0';
}

// The answer as it would be with every missing mark left out.
void DropMissingMarks(json &v)
{
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end();) {
            if (IsMissingMark(*it)) {
                it = v.erase(it);
            } else {
                DropMissingMarks(*it);
                ++it;
            }
        }
    } else if (v.is_array()) {
        for (json &e : v) {
            if (IsMissingMark(e))
                e = nullptr;
            else
                DropMissingMarks(e);
        }
    }
}

struct Texts {
    int result = 0;
    QStringList texts;
};

Texts Run(int which, const std::string &area, const std::string &answer)
{
    const nubelo_inputs in{"0123456789abcdef0123456789abcdef", area.c_str(), "59287", "", "", "", 0, 0};
    const char *given[NUBELO_OUTPUT_COUNT] = {};
    const char **out[NUBELO_OUTPUT_COUNT];
    for (int i = 0; i < NUBELO_OUTPUT_COUNT; ++i)
        out[i] = &given[i];
    Texts t;
    t.result = nubelo_forecast::RunFetch(&in, out, [&](const nubelo_forecast::FetchRequest &r,
                                                       nubelo_forecast::Outputs &texts) {
        return which == 0 ? cma::ForecastTexts(answer, r.area, texts) : openmeteo::ForecastTexts(answer, r.area, texts);
    });
    for (int i = 0; i < NUBELO_OUTPUT_COUNT; ++i) {
        fuzz::Require(given[i] != nullptr, "every slot is set", QString::number(i + 1));
        t.texts.append(Ansi::decode(given[i]));
    }
    return t;
}

}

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
    const std::string answer = f[1].toStdString();

    if (which == 2) {
        const auto place = openmeteo::ChoosePlace(answer, nubelo_forecast::SplitPlaceName(
                                                            nubelo_http::GbkToUtf8(area)));
        if (place.result == NUBELO_RESULT_OK)
            fuzz::Require(std::fabs(place.latitude) <= 90 && std::fabs(place.longitude) <= 180,
                          "a chosen place lies on the globe",
                          QStringLiteral("%1, %2").arg(place.latitude).arg(place.longitude));
        return 0;
    }

    const Texts got = Run(which, area, answer);
    static const QRegularExpression wholeDegrees(QStringLiteral("^(0|-?[1-9][0-9]*)$"));
    for (int i = 0; i < NUBELO_OUTPUT_COUNT; ++i) {
        const QString &text = got.texts[i];
        if (got.result != NUBELO_RESULT_OK) {
            fuzz::Require(text.isEmpty(), "a failed answer leaves every slot empty", fuzz::Shown(text));
            continue;
        }
        if (i < 6)
            fuzz::Require(!text.isEmpty(), "a good answer names every day", QString::number(i + 1));
        if (i >= 24 && i < 36)
            fuzz::Require(text.isEmpty() || wholeDegrees.match(text).hasMatch(),
                          "a temperature is whole degrees or empty", fuzz::Shown(text));
    }

    json parsed = json::parse(answer, nullptr, false);
    if (parsed.is_discarded())
        return 0;
    DropMissingMarks(parsed);
    const Texts without = Run(which, area, parsed.dump());
    fuzz::Require(without.result == got.result, "a 9999 counts as the value not being there",
                  QStringLiteral("result %1 became %2").arg(got.result).arg(without.result));
    for (int i = 0; i < NUBELO_OUTPUT_COUNT; ++i)
        fuzz::Require(without.texts[i] == got.texts[i], "a 9999 counts as the value not being there",
                      QStringLiteral("slot %1: ").arg(i + 1) + fuzz::Shown(got.texts[i]) + QStringLiteral(" / ")
                          + fuzz::Shown(without.texts[i]));
    return 0;
}
