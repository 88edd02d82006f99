/*
 * Round-trips host requests and answers through their encoders and decoders, and checks that
 * cut-off, altered or mismatched answer bytes are refused. Texts travel as raw bytes, so GBK text,
 * embedded NUL bytes and empty strings must come back unchanged. An answer's layout depends on the
 * mode it is decoded for, fetch or caption.
 */
#include "host_protocol.h"

#include <gtest/gtest.h>

using namespace plugin_host;

namespace {

// Text i is i copies of the i-th letter (modulo 26), so text 0 is empty and text 3 is "ddd". Any
// swapped or shifted text in the decoder shows as a mismatch. Text 6 is then replaced by two
// non-ASCII bytes.
Answer sampleFetchAnswer()
{
    Answer a;
    a.result = -1;
    for (int i = 0; i < kOutputCount; ++i)
        a.texts[i] = std::string(static_cast<size_t>(i), static_cast<char>('a' + i % 26));
    a.texts[6] = "\xC7\xE7";   // GBK passes through untouched
    return a;
}

TEST(HostProtocol, RequestsSurviveTheTrip)
{
    Request r;
    r.timeLimitSeconds = 65;
    r.library = "/opt/nubelo/plugins/plugin.so";
    r.token = "9388628a7a9df426d0feb3930aebd910";
    r.area = "\xB9\xE3\xD6\xDD";
    r.areacode = "59287";
    r.proxyip = "10.0.0.1";
    r.proxyusername = "user";
    // Built with an explicit length of three so the middle NUL is kept; a decoder that stopped at
    // the NUL would return one byte.
    r.proxypwd = std::string("p\0w", 3);
    r.proxyport = -8080;
    r.bproxy = 1;
    Request back;
    ASSERT_TRUE(DecodeRequest(EncodeRequest(r), &back));
    EXPECT_EQ(back.mode, Mode::Fetch);
    EXPECT_EQ(back.timeLimitSeconds, 65u);
    EXPECT_EQ(back.library, r.library);
    EXPECT_EQ(back.token, r.token);
    EXPECT_EQ(back.area, r.area);
    EXPECT_EQ(back.areacode, r.areacode);
    EXPECT_EQ(back.proxyip, r.proxyip);
    EXPECT_EQ(back.proxyusername, r.proxyusername);
    EXPECT_EQ(back.proxypwd, r.proxypwd);
    EXPECT_EQ(back.proxyport, -8080);
    EXPECT_EQ(back.bproxy, 1u);

    Request caption;
    caption.mode = Mode::Caption;
    caption.library = "x.so";
    // Decoding into the same back object must overwrite its earlier Fetch values, here the mode
    // and the library.
    ASSERT_TRUE(DecodeRequest(EncodeRequest(caption), &back));
    EXPECT_EQ(back.mode, Mode::Caption);
    EXPECT_EQ(back.library, "x.so");
}

TEST(HostProtocol, AnswersSurviveTheTrip)
{
    const Answer a = sampleFetchAnswer();
    Answer back;
    ASSERT_TRUE(DecodeAnswer(Mode::Fetch, EncodeAnswer(Mode::Fetch, a), &back));
    EXPECT_EQ(back.status, Status::Called);
    EXPECT_EQ(back.result, -1);
    EXPECT_EQ(back.texts, a.texts);

    for (Status s : {Status::NotLoadable, Status::NoEntryPoint, Status::Called}) {
        Answer c;
        c.status = s;
        c.text = "caption or reason";
        Answer cb;
        ASSERT_TRUE(DecodeAnswer(Mode::Caption, EncodeAnswer(Mode::Caption, c), &cb));
        EXPECT_EQ(cb.status, s);
        EXPECT_EQ(cb.text, c.text);
    }
}

TEST(HostProtocol, TornOrForeignAnswersAreRejected)
{
    const std::string good = EncodeAnswer(Mode::Fetch, sampleFetchAnswer());
    Answer a;
    // Every strict prefix, from the empty string to one byte short, must be refused, so a torn
    // read is never taken for a whole answer.
    for (size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(DecodeAnswer(Mode::Fetch, good.substr(0, n), &a)) << "prefix " << n;

    std::string badStatus = good;
    // Byte 4, just past the four-byte magic, becomes 9, which the decoder must not accept as a
    // status.
    badStatus[4] = 9;
    std::string hugeText = std::string(kAnswerMagic) + std::string("\0\0\0\0", 4)
        + std::string("\0\0\0\0", 4) + std::string("\xff\xff\xff\x7f", 4);
    const std::string cases[] = {
        good + "x",                 // trailing bytes
        "NBR2" + good.substr(4),    // other magic
        badStatus,
        hugeText,                   // a length beyond any text
        "NBQ1",
    };
    for (const std::string &c : cases)
        EXPECT_FALSE(DecodeAnswer(Mode::Fetch, c, &a));
    // A fetch answer is not a caption answer.
    EXPECT_FALSE(DecodeAnswer(Mode::Caption, good, &a));
}

TEST(HostProtocol, OverlongTextsAreCut)
{
    Answer a;
    a.status = Status::Called;
    // kMaxTextBytes + 100 bytes go in and exactly kMaxTextBytes come out, so an over-long caption
    // is cut to the limit rather than refused.
    a.text = std::string(kMaxTextBytes + 100, 'x');
    Answer back;
    ASSERT_TRUE(DecodeAnswer(Mode::Caption, EncodeAnswer(Mode::Caption, a), &back));
    EXPECT_EQ(back.text.size(), kMaxTextBytes);
}

}
