// save.ini's forecast section converted between GBK and QString, as every start and
// every fetch does: the program's codec against Qt's GBK converter (ICU's on Linux),
// whose tables the codec's were read from.
#include "platform/ansi_codec.h"
#include "weather/weather_cache.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The 34 keys of the section with forecast texts of the usual kind.
QString saveIniText()
{
    // The eight values repeat over the keys, so key i takes values[i % 8]: with 34 keys, key 8
    // gets the timestamp again and key 33 gets values[1], the place-and-date text.
    const QString values[] = {
        QStringLiteral("2024-06-01 08:00:00"), QStringLiteral("广州 6月1日 星期六"), QStringLiteral("22"),
        QStringLiteral("31"), QStringLiteral("东北风3-4级"), QStringLiteral("多云转小雨"), QStringLiteral("雷阵雨"),
        QStringLiteral("阴"),
    };
    // Lines end in CRLF, the same as in the program's save.ini.
    QString text = QStringLiteral("[LAST_WEATHER]\r\n");
    const QStringList &keys = WeatherCacheKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        text += keys[i] + u'=' + values[i % std::size(values)] + QStringLiteral("\r\n");
    return text;
}

// Each converter is a pair of static functions, so the templates below call them with no object.
struct Qt {
    static QString decode(const QByteArray &bytes)
    {
        // The decoder is thread_local, so it is built once per thread, outside the timed work.
        // Stateless means no partial multibyte sequence is carried from one call into the next.
        thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
        return decoder.decode(bytes);
    }
    static QByteArray encode(const QString &text)
    {
        thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
        return encoder.encode(text);
    }
};

struct Codec {
    static QString decode(const QByteArray &bytes) { return Ansi::decode(bytes); }
    static QByteArray encode(const QString &text) { return Ansi::encode(text); }
};

template <typename Converter>
void BM_DecodeSaveIni(benchmark::State &state)
{
    // Both converters decode the same bytes, made by the program's own encoder before the loop.
    // Only the decoding is timed.
    const QByteArray bytes = Ansi::encode(saveIniText());
    for (auto _ : state)
        benchmark::DoNotOptimize(Converter::decode(bytes).size());
    // Throughput is counted in GBK bytes in both directions, so decode and encode rates compare
    // directly.
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}

template <typename Converter>
void BM_EncodeSaveIni(benchmark::State &state)
{
    const QString text = saveIniText();
    // The byte count always comes from Ansi::encode, so both encode runs report the same size
    // whatever Converter produces.
    const qsizetype size = Ansi::encode(text).size();
    for (auto _ : state)
        benchmark::DoNotOptimize(Converter::encode(text).size());
    state.SetBytesProcessed(state.iterations() * size);
    state.SetLabel(std::to_string(size) + " bytes");
}

BENCHMARK_TEMPLATE(BM_DecodeSaveIni, Qt)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DecodeSaveIni, Codec)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_EncodeSaveIni, Qt)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_EncodeSaveIni, Codec)->Unit(benchmark::kMicrosecond);

}
