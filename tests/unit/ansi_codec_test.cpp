// The GBK codec converts exactly as Qt's stateless GBK converter does: Qt's converter is
// the oracle, asked about every byte, byte pair and code point, about what follows a
// malformed sequence, and about random texts.
#include "platform/ansi_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

QString qtDecode(const QByteArray &bytes)
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray qtEncode(const QString &text)
{
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

std::string shown(const QByteArray &bytes)
{
    return "bytes[" + bytes.toHex(' ').toStdString() + "]";
}

std::string shown(const QString &text)
{
    std::string s;
    for (QChar c : text)
        s += (s.empty() ? "" : " ") + QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toStdString();
    return (text.isNull() ? "null units[" : "units[") + s + "]";
}

// Converts inputs with both and keeps the first few that differ, so that one failing
// rule does not print a million lines.
class Comparison
{
public:
    void decode(const QByteArray &bytes) { same(bytes, Ansi::decode(bytes), qtDecode(bytes)); }
    void encode(const QString &text) { same(text, Ansi::encode(text), qtEncode(text)); }
    std::string differences() const { return differences_; }

private:
    template <typename In, typename Out>
    void same(const In &in, const Out &ours, const Out &qts)
    {
        if (ours == qts && ours.isNull() == qts.isNull())
            return;
        if (++shownCount_ <= 10)
            differences_ += shown(in) + ": " + shown(ours) + ", Qt " + shown(qts) + "\n";
    }
    int shownCount_ = 0;
    std::string differences_;
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

QString units(std::initializer_list<char16_t> values)
{
    QString s;
    for (char16_t v : values)
        s.append(QChar(v));
    return s;
}

TEST(AnsiCodecAsQt, DecodesEveryByteAndEveryBytePair)
{
    Comparison c;
    c.decode(QByteArray());
    c.decode(QByteArray(""));
    for (int b = 0; b < 256; ++b) {
        c.decode(bytes({b}));
        for (int t = 0; t < 256; ++t)
            c.decode(bytes({b, t}));
    }
    EXPECT_EQ(c.differences(), "");
}

// After a pair, valid or not, decoding goes on where Qt's does: with a letter, a pair,
// a byte in no trail range, or a lead byte cut off by the end.
TEST(AnsiCodecAsQt, ResynchronisesAfterEveryBytePair)
{
    const QByteArray after[] = {"A", "\xB1\xB1", "0", "\x81", "\x80", "\xFF"};
    Comparison c;
    for (int b = 0; b < 256; ++b) {
        for (int t = 0; t < 256; ++t) {
            for (const QByteArray &a : after)
                c.decode(bytes({b, t}) + a);
        }
    }
    EXPECT_EQ(c.differences(), "");
}

TEST(AnsiCodecAsQt, DecodesAByteAtTheEndAfterAnything)
{
    const QByteArray before[] = {"A", "\xB1\xB1", "\x81\x30", "\xB1\xB1\xB1"};
    Comparison c;
    for (int b = 0; b < 256; ++b) {
        for (const QByteArray &a : before)
            c.decode(a + bytes({b}));
    }
    EXPECT_EQ(c.differences(), "");
}

TEST(AnsiCodecAsQt, DecodesRandomByteStrings)
{
    // Bytes drawn so that lead bytes, trail bytes and bytes in no trail range meet often.
    std::mt19937 random(20240601);
    const auto byte = [&random]() -> char {
        switch (random() % 4) {
        case 0:
            return static_cast<char>(0x81 + random() % 0x7E);   // lead (and trail)
        case 1:
            return static_cast<char>(random() % 0x40);           // no trail
        case 2:
            return static_cast<char>(0x7F + random() % 2);       // 0x7F, 0x80
        default:
            return static_cast<char>(random() % 256);
        }
    };
    Comparison c;
    for (int i = 0; i < 20000; ++i) {
        QByteArray b;
        for (int n = random() % 24; n > 0; --n)
            b.append(byte());
        c.decode(b);
    }
    EXPECT_EQ(c.differences(), "");
}

TEST(AnsiCodecAsQt, EncodesEveryCodePoint)
{
    Comparison c;
    c.encode(QString());
    c.encode(QString(""));
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp < 0x10000) {
            // A surrogate here is an unpaired one, alone, before and after a letter.
            const QString one(QChar(static_cast<char16_t>(cp)));
            c.encode(one);
            if (QChar::isSurrogate(cp)) {
                c.encode(one + QChar(u'A'));
                c.encode(QChar(u'A') + one);
            }
        } else {
            c.encode(QString::fromUcs4(&cp, 1));
        }
    }
    EXPECT_EQ(c.differences(), "");
}

// Every string of up to three units from a set that has both surrogates of a pair,
// unpaired ones and characters that encode to one byte, two bytes, '?' and nothing.
TEST(AnsiCodecAsQt, EncodesSurrogatesInEveryCombination)
{
    const char16_t set[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xDB40, 0xDC01, u'A', 0x4E2D, 0x200B, 0x0E01, 0xFFFF};
    Comparison c;
    for (char16_t a : set) {
        for (char16_t b : set) {
            c.encode(units({a, b}));
            for (char16_t d : set)
                c.encode(units({a, b, d}));
        }
    }
    EXPECT_EQ(c.differences(), "");
}

TEST(AnsiCodecAsQt, EncodesRandomTexts)
{
    std::mt19937 random(20240602);
    const auto unit = [&random]() -> char16_t {
        switch (random() % 4) {
        case 0:
            return static_cast<char16_t>(0x4E00 + random() % 0x5200);   // CJK
        case 1:
            return static_cast<char16_t>(0xD800 + random() % 0x800);    // surrogate
        case 2:
            return static_cast<char16_t>(random() % 0x80);              // ASCII
        default:
            return static_cast<char16_t>(random() % 0x10000);
        }
    };
    Comparison c;
    for (int i = 0; i < 20000; ++i) {
        QString s;
        for (int n = random() % 16; n > 0; --n)
            s.append(QChar(unit()));
        c.encode(s);
    }
    EXPECT_EQ(c.differences(), "");
}

TEST(AnsiCodecAsQt, ConvertsMixedTexts)
{
    const QString texts[] = {
        u"[LAST_WEATHER]\r\nLASTWEATHERDATE=2024-06-01 08:00\r\ncpt[0]=广州 6月1日 星期六\r\n"
        u"weather[0]=多云转小雨\r\nwind[0]=东北风3-4级\r\nwd1[0]=22\r\nwd2[0]=31℃\r\n"_qs,
        u"€100 · café — naïve ™ ① ㈠ ｱ 한국 ไทย 😀 \u200B\uFEFF end"_qs,
        u"\0mid\0"_qs,
    };
    Comparison c;
    for (const QString &t : texts) {
        c.encode(t);
        c.decode(qtEncode(t));
        c.decode(t.toUtf8());   // UTF-8 read as GBK: many malformed pairs
    }
    EXPECT_EQ(c.differences(), "");
}

// Texts the program writes, there and back.
struct RoundTrip {
    QString text;
    QByteArray bytes;
};

const RoundTrip kRoundTrips[] = {
    {u"°"_qs, "\xA1\xE3"},
    {u"℃"_qs, "\xA1\xE6"},
    {u"广州"_qs, "\xB9\xE3\xD6\xDD"},
    {u"晴转多云"_qs, "\xC7\xE7\xD7\xAA\xB6\xE0\xD4\xC6"},
    {u"abc=1"_qs, "abc=1"},
};

TEST(AnsiCodecRules, RoundTrips)
{
    for (const RoundTrip &c : kRoundTrips) {
        EXPECT_EQ(shown(Ansi::encode(c.text)), shown(c.bytes));
        EXPECT_EQ(shown(Ansi::decode(c.bytes)), shown(c.text));
    }
}

// The rules, case by case (and each case as Qt's converter has it).
struct DecodeCase {
    const char *what;
    QByteArray bytes;
    QString text;
};

const DecodeCase kDecodeCases[] = {
    {"two characters", "\xB1\xB1\xBE\xA9", u"北京"_qs},
    {"the single byte 0x80 is the euro sign", "\x80", u"€"_qs},
    {"the single byte 0xFF is a private-use character", "\xFF", u"\uF8F5"_qs},
    {"a pair of the user-defined area is a private-use character", "\xA2\xA0", u"\uE585"_qs},
    {"a lead byte before a byte in no trail range: U+FFFD, then that byte", "\x81\x30" "A", u"\uFFFD0A"_qs},
    {"0x7F is no trail byte", "\x81\x7F", u"\uFFFD\x7F"_qs},
    {"0xFF is no trail byte", "\x81\xFF", u"\uFFFD\uF8F5"_qs},
    {"a lead byte at the end is dropped", "A\x81", u"A"_qs},
    {"NUL bytes stay", QByteArray("a\0b", 3), QStringView(u"a\0b", 3).toString()},
    {"no bytes, an empty text", "", u""_qs},
};

TEST(AnsiCodecRules, Decode)
{
    for (const DecodeCase &c : kDecodeCases) {
        EXPECT_EQ(shown(Ansi::decode(c.bytes)), shown(c.text)) << c.what;
        EXPECT_EQ(shown(qtDecode(c.bytes)), shown(c.text)) << c.what << " (Qt)";
    }
}

struct EncodeCase {
    const char *what;
    QString text;
    QByteArray bytes;
};

const EncodeCase kEncodeCases[] = {
    {"two characters", u"北京"_qs, "\xB1\xB1\xBE\xA9"},
    {"the euro sign is the single byte 0x80", u"€"_qs, "\x80"},
    {"a Latin letter GBK has", u"é"_qs, "\xA8\xA6"},
    {"a character GBK lacks is '?'", u"aกb"_qs, "a?b"},
    {"a character outside the BMP is one '?'", u"a😀b"_qs, "a?b"},
    {"a zero-width space GBK lacks is left out", u"a\u200Bb"_qs, "ab"},
    {"U+F8F5 is the single byte 0xFF", u"\uF8F5"_qs, "\xFF"},
    {"an unpaired low surrogate is '?'", units({0xDC00, u'A'}), "?A"},
    {"an unpaired high surrogate before a character is '?'", units({0xD800, u'A'}), "?A"},
    {"an unpaired high surrogate at the end is dropped", units({u'A', 0xD800}), "A"},
    {"NUL stays", QStringView(u"a\0b", 3).toString(), QByteArray("a\0b", 3)},
    {"an empty text, no bytes", u""_qs, ""},
};

TEST(AnsiCodecRules, Encode)
{
    for (const EncodeCase &c : kEncodeCases) {
        EXPECT_EQ(shown(Ansi::encode(c.text)), shown(c.bytes)) << c.what;
        EXPECT_EQ(shown(qtEncode(c.text)), shown(c.bytes)) << c.what << " (Qt)";
    }
}

}
