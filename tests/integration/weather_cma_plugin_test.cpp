// The China Meteorological Administration plug-in (plugins/plugin.so) through the
// real worker and plug-in host, against a server on loopback that answers in the
// service's shape: the 39 texts, missing values, broken answers, HTTP errors and a
// server that cannot be reached.
#include "network_plugin_support.h"

#include "cma_answer.h"

#include <QElapsedTimer>

using namespace network_test;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

const QString kCma = DistPlugin("plugin.so");
// Fixed so the caption is stable. Every date text in kNormal, such as "10月7日 星期三", follows from
// this day and not from today.
constexpr std::chrono::year_month_day kStart{2026y / 10 / 7};   // a Wednesday

json normalAnswer(const char *station = "59287") { return loopback::CmaAnswer(station, "广州", kStart); }

// What the normal answer reads as, output by output.
const char *const kNormal[39] = {
    "广州 10月7日 星期三", "周四", "周五", "周六", "周日", "周一",
    "晴", "多云", "小雨", "阴转晴", "晴", "雷阵雨转小雨",
    "晴", "多云", "小雨", "阴", "晴", "雷阵雨",
    "多云", "多云", "中雨", "晴", "晴", "小雨",
    "19", "20", "18", "17", "16", "21",
    "29", "28", "26", "24", "26", "27",
    "微风", "东北风3-4级", "北风微风"};

// The index where each group of outputs starts. Each group holds six, except Wind, which holds
// three. For example, Low + 4 = 28 is the fifth day's low, "16" in kNormal.
enum Slot { Cpt = 0, Weather = 6, Afternoon = 12, Evening = 18, Low = 24, High = 30, Wind = 36 };

class CmaPlugin : public NetworkPluginTest {
protected:
    // Serves one answer to every request and points the plug-in at it.
    void serve(loopback::Response answer)
    {
        // A new ScopedEnv records the variable's current value when it is built. If the new one
        // were built while the old one still existed, the old one's destructor would then put back
        // the value from before it and erase the new address.
        url.reset();   // the old address goes back before the new one is set
        // The lambda holds its own copy of the answer. Replacing the server also throws away the
        // old server's request log, so Requests() only counts requests made since this call.
        server = std::make_unique<loopback::HttpServer>([answer](const loopback::Request &) { return answer; });
        url = std::make_unique<weather_test::ScopedEnv>("NUBELO_CMA_URL",
                                                        QByteArray::fromStdString(server->BaseUrl()));
    }
    std::unique_ptr<loopback::HttpServer> server;
    std::unique_ptr<weather_test::ScopedEnv> url;
};

TEST_F(CmaPlugin, ForecastOfAStation)
{
    struct Case {
        const char *what, *area, *station;
        std::function<void(json &)> change;
        // Pairs of an index into kNormal and the text expected there instead.
        std::vector<std::pair<int, const char *>> differs;   // outputs that read otherwise
    };
    // This is non-const json access, so a missing key or index is created rather than reported.
    const auto day = [](json &a, int i) -> json & { return a["data"]["daily"][i]; };
    const Case cases[] = {
        {"five-digit station", "广州", "59287", nullptr, {}},
        {"lettered station", "成都", "S1003", nullptr, {{Cpt, "成都 10月7日 星期三"}}},
        {"station with a suffix", "石家庄", "53698-sjz", nullptr, {{Cpt, "石家庄 10月7日 星期三"}}},
        {"no observations: 9999 all over now", "广州", "59287",
         [](json &a) {
             // Wind fields become the string "9999" and every other field the number. No expected
             // output changes, since none of the outputs read from "now".
             for (auto &[key, value] : a["data"]["now"].items())
                 value = key == "windDirection" || key == "windScale" ? json("9999") : json(9999);
             a["data"]["lastUpdate"] = "2026/03/02 07:55";
         },
         {}},
        {"9999 in the days", "广州", "59287",
         [&](json &a) {
             // Weather[0] and Afternoon[0] fall back to the night text "多云", which Evening[0]
             // already shows.
             day(a, 0)["dayText"] = "9999";      // today's day half is gone: the night's
             day(a, 0)["high"] = 9999;
             // Day 3 loses its night half. Weather+3 drops "转晴" and becomes "阴", and Evening+3
             // takes the day text "阴" instead of "晴".
             day(a, 3)["nightText"] = "9999";    // no "阴转9999"
             // A string 9999 and a float 9999.0 (below) count as missing, like the integer, and
             // leave the slot empty.
             day(a, 4)["low"] = "9999";
             day(a, 5)["high"] = 9999.0;
         },
         {{Weather, "多云"}, {Afternoon, "多云"}, {High, ""}, {Weather + 3, "阴"},
          {Evening + 3, "阴"}, {Low + 4, ""}, {High + 5, ""}}},
        {"missing wind direction", "广州", "59287",
         [&](json &a) {
             // The direction is dropped but the scale stays, so "东北风3-4级" becomes "3-4级".
             day(a, 1)["dayWindDirection"] = 9999;
             day(a, 2).erase("dayWindDirection");
             // With both day fields gone, day 2 reads the night's wind, and "3~4级" comes out as
             // "3-4级".
             day(a, 2).erase("dayWindScale");   // nothing for the day: the night's wind
             day(a, 2)["nightWindDirection"] = "西风";
             day(a, 2)["nightWindScale"] = "3~4级";
         },
         {{Wind + 1, "3-4级"}, {Wind + 2, "西风3-4级"}}},
        {"no steady direction", "广州", "59287",
         [&](json &a) {
             // This text is dropped like a missing direction, leaving only "4-5级".
             day(a, 1)["dayWindDirection"] = "无持续风向";
             day(a, 1)["dayWindScale"] = "4~5级";
         },
         {{Wind + 1, "4-5级"}}},
        {"below zero", "广州", "59287",
         [&](json &a) {
             // Rounding goes half away from zero, and a negative result that rounds to zero prints
             // without a sign. Traced: -3.4 → "-3", -0.4 → "0", -12.6 → "-13", and the string
             // "-5.5" → "-6".
             day(a, 0)["low"] = -3.4;
             day(a, 0)["high"] = -0.4;
             day(a, 1)["low"] = -12.6;
             day(a, 1)["high"] = "-5.5";
         },
         {{Low, "-3"}, {High, "0"}, {Low + 1, "-13"}, {High + 1, "-6"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        json answer = normalAnswer(c.station);
        if (c.change)
            c.change(answer);
        serve(JsonAnswer(answer));

        // The caption's city comes from the area given here. That is why "成都" shows although the
        // answer is built with "广州".
        const weather_test::FetchResult f = FetchCity(kCma, c.area, c.station);

        EXPECT_EQ(f.record.WeatherResult, 0);
        QStringList expected = Utf8List(kNormal);
        for (const auto &[slot, text] : c.differs)
            expected[slot] = QString::fromUtf8(text);
        ExpectOutputs(f.record, expected);
        // No 9999 placeholder may leak into any of the 39 texts.
        for (const QString &t : Outputs(f.record))
            EXPECT_FALSE(t.contains(QStringLiteral("9999")));

        const std::vector<loopback::Request> requests = server->Requests();
        // One request per fetch, with no retry.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, "/api/weather/view");
        EXPECT_EQ(requests[0].Param("stationid"), c.station);
        // NUBELO_VERSION is a string literal, so it joins the literal before it.
        EXPECT_EQ(requests[0].Header("user-agent"), "Nubelo/" NUBELO_VERSION);
        EXPECT_EQ(requests[0].Header("referer"), server->BaseUrl() + "/");
    }
}

TEST_F(CmaPlugin, UnusableAnswersAndHttpErrorsKeepTheCache)
{
    json fiveDays = normalAnswer();
    // The second erase(5) removes the entry that moved down into index 5 after the first.
    fiveDays["data"]["daily"].erase(5);
    fiveDays["data"]["daily"].erase(5);
    json codeOne = normalAnswer();
    codeOne["code"] = 1;
    codeOne["msg"] = "error";
    json noDate = normalAnswer();
    noDate["data"]["daily"][2].erase("date");
    loopback::Response cut = JsonAnswer(normalAnswer());
    cut.kind = loopback::Response::Kind::CutShort;
    json huge = normalAnswer();
    // The answer is otherwise normal, so its size alone is what makes it unusable.
    huge["data"]["padding"] = std::string(6 * 1024 * 1024, 'x');

    struct Case {
        const char *what;
        loopback::Response answer;
        // Either NUBELO_RESULT_BAD_ANSWER or the HTTP status as it was received.
        int result;
    };
    const Case cases[] = {
        {"fewer than six days", JsonAnswer(fiveDays), NUBELO_RESULT_BAD_ANSWER},
        {"code 1", JsonAnswer(codeOne), NUBELO_RESULT_BAD_ANSWER},
        {"a day without a date", JsonAnswer(noDate), NUBELO_RESULT_BAD_ANSWER},
        {"HTML instead of JSON", Status(200), NUBELO_RESULT_BAD_ANSWER},
        {"body cut short", cut, NUBELO_RESULT_BAD_ANSWER},
        {"several megabytes", JsonAnswer(huge), NUBELO_RESULT_BAD_ANSWER},
        {"404", Status(404), 404},
        {"429", Status(429, R"({"msg":"too many"})", "application/json"), 429},
        {"500", Status(500), 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        serve(c.answer);
        const weather_test::FetchResult f = FetchCity(kCma, "广州", "59287");
        EXPECT_EQ(f.record.WeatherResult, c.result);
        // Exactly one WM_WEATHERDONE arrives even when the fetch fails.
        EXPECT_EQ(f.doneCount, 1);
        // A 429 or 500 is not retried either.
        EXPECT_EQ(server->Requests().size(), 1u);
        // No save.ini yet: the widget keeps "?", not the failed plug-in's texts.
        EXPECT_EQ(f.record.cpt[0], QStringLiteral("?"));
        EXPECT_FALSE(QFile::exists(exe.SaveIni()));
    }
}

TEST_F(CmaPlugin, StationCodeThatIsNoneAsksNobody)
{
    serve(JsonAnswer(normalAnswer()));
    // Each of these codes is rejected before any connection is made. The check at the end covers
    // all four.
    for (const char *code : {"0", "", "59 287", "../59287"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(FetchCity(kCma, "广州", code).record.WeatherResult, NUBELO_RESULT_UNKNOWN_CITY);
    }
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(CmaPlugin, ServerOutOfReach)
{
    // Nothing listens on this port, so the connection is refused. A ".invalid" name never
    // resolves.
    const std::string refused = "http://127.0.0.1:" + std::to_string(loopback::UnusedPort());
    for (const std::string &base : {refused, std::string("http://weather.invalid")}) {
        SCOPED_TRACE(base);
        weather_test::ScopedEnv address("NUBELO_CMA_URL", QByteArray::fromStdString(base));
        const weather_test::FetchResult f = FetchCity(kCma, "广州", "59287");
        // -1 is the result for a server that cannot be reached, whether refused or unresolved.
        EXPECT_EQ(f.record.WeatherResult, -1);
        EXPECT_LT(f.elapsedMs, 11000);   // within the connection time-out at worst
    }
}

// Accepts the connection and never answers: the plug-in gives up on its own, long
// before the widget would stop the helper.
TEST_F(CmaPlugin, SilentServerTimesOut)
{
    loopback::Response silent;
    silent.kind = loopback::Response::Kind::Silent;
    serve(silent);
    const weather_test::FetchResult f = FetchCity(kCma, "广州", "59287");
    EXPECT_EQ(f.record.WeatherResult, -1);
    // At least 9 s shows the plug-in waited on the open connection. Staying under half of
    // kPluginTimeLimitMs shows its own time-out ended the fetch, not the host's limit.
    EXPECT_GE(f.elapsedMs, 9000);
    EXPECT_LT(f.elapsedMs, 30000);
    EXPECT_LT(f.elapsedMs, kPluginTimeLimitMs / 2);
}

TEST_F(CmaPlugin, ReportsProgressAtStartAnswerAndEnd)
{
    serve(JsonAnswer(normalAnswer()));
    weather_test::ProgressListener widget;
    // Without the endpoint no message could arrive, so the rest would only fail.
    ASSERT_TRUE(widget.listening());
    EXPECT_EQ(FetchCity(kCma, "广州", "59287").record.WeatherResult, 0);
    // Progress messages may arrive after the result, so the event loop runs for up to 2 s.
    weather_test::RunUntil([&] { return widget.messages.size() >= 3; }, 2000);
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {WM_WEATHERPROGRESS, 0}, {WM_WEATHERPROGRESS, 60}, {WM_WEATHERPROGRESS, 100}};
    EXPECT_EQ(widget.messages, expected);
}

}
