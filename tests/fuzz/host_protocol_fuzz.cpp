// The plug-in host's wire format on any bytes, and the record a fetch answer becomes.
// Input: one byte choosing the message (0 fetch answer, 1 caption answer, 2 request,
// the rest of the byte values repeat them), then the message.
//
// Properties:
// - whatever decodes encodes back to exactly the bytes it came from (so a message
//   has one reading, and nothing after its end is accepted);
// - a fetch answer's 39 texts survive save.ini: each text that a one-line INI value
//   can hold in the ANSI code page reads back as the plug-in gave it, and the record
//   read back survives a further trip unchanged.
#include "fuzz_support.h"

#include "host_protocol.h"
#include "weather/weather_cache.h"
#include "weather/weather_outputs.h"

#include <functional>
#include <string_view>

namespace {

using namespace plugin_host;

// Calls fn on each text of two records, field by field.
void ForEachText(WeatherRecord &a, WeatherRecord &b,
                 const std::function<void(const char *, QString &, QString &)> &fn)
{
    for (int i = 0; i < 6; ++i) {
        fn("cpt", a.cpt[i], b.cpt[i]);
        fn("weather", a.weather[i], b.weather[i]);
        fn("weather1", a.weather1[i], b.weather1[i]);
        fn("weather2", a.weather2[i], b.weather2[i]);
        fn("wd1", a.wd1[i], b.wd1[i]);
        fn("wd2", a.wd2[i], b.wd2[i]);
    }
    for (int i = 0; i < 3; ++i)
        fn("wind", a.wind[i], b.wind[i]);
    fn("LastWeatherDate", a.LastWeatherDate, b.LastWeatherDate);
}

bool Blank(const QString &text)
{
    return NormaliseWeatherText(text) != text;
}

void CheckRecordSurvivesCache(const Answer &answer)
{
    std::array<QString, kPluginOutputCount> texts;
    for (int i = 0; i < kPluginOutputCount; ++i)
        texts[i] = Ansi::decode(QByteArray::fromStdString(answer.texts[i]));
    WeatherRecord given;
    given.LastWeatherDate = QStringLiteral("1月2日03:04");
    CopyPluginOutputs(given, texts);

    const QString file = fuzz::ScratchDir() + QStringLiteral("save.ini");
    QFile::remove(file);
    QString error;
    fuzz::Require(SaveWeatherCache(file, given, &error), "the cache is written", error);
    WeatherRecord read = given;
    fuzz::Require(LoadWeatherCache(file, read), "the cache just written is read");

    ForEachText(given, read, [](const char *field, QString &was, QString &now) {
        const bool weatherText = qstrncmp(field, "weather", 7) == 0;
        if (was.contains(u'\n') || was.contains(u'\r') || !fuzz::FitsAnsi(was) || (weatherText && Blank(was)))
            return;
        fuzz::Require(now == was, "a text of the plug-in survives save.ini",
                      QString::fromLatin1(field) + QStringLiteral(": ") + fuzz::Shown(was)
                          + QStringLiteral(" read as ") + fuzz::Shown(now));
    });

    // What was read back goes through the file unchanged: one trip settles a record.
    fuzz::Require(SaveWeatherCache(file, read, &error), "the cache is written again", error);
    WeatherRecord again = read;
    fuzz::Require(LoadWeatherCache(file, again), "the cache written again is read");
    ForEachText(read, again, [](const char *field, QString &was, QString &now) {
        fuzz::Require(now == was, "a record read from save.ini survives another trip",
                      QString::fromLatin1(field) + QStringLiteral(": ") + fuzz::Shown(was)
                          + QStringLiteral(" read as ") + fuzz::Shown(now));
    });
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view in(reinterpret_cast<const char *>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
    case 1: {
        const Mode mode = data[0] % 3 == 0 ? Mode::Fetch : Mode::Caption;
        Answer a;
        if (!DecodeAnswer(mode, in, &a))
            return 0;
        fuzz::Require(EncodeAnswer(mode, a) == in, "an answer encodes back to its bytes");
        if (mode == Mode::Fetch && a.status == Status::Called)
            CheckRecordSurvivesCache(a);
        return 0;
    }
    default: {
        Request r;
        if (DecodeRequest(in, &r))
            fuzz::Require(EncodeRequest(r) == in, "a request encodes back to its bytes");
        return 0;
    }
    }
}
