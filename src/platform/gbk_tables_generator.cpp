// Build-time tool: reads the tables of the program's GBK codec (ansi_codec.cpp) off
// Qt's own GBK converter and writes them as a C++ header.
//   usage: gbk_tables_generator OUTPUT_HEADER
//
// The running program converts with these tables instead of opening Qt's converter,
// which on Linux is ICU's and keeps about a megabyte of ICU code and data resident for
// the whole run. Reading the tables from the same converter keeps both identical,
// mapping for mapping.
//
// The codec implements a few rules besides the tables: how a malformed byte sequence
// resynchronises, what an unpaired surrogate or a character outside the BMP becomes.
// This tool checks each of them against the converter for every byte pair and every
// code point and refuses to write the tables when one does not hold, so a different
// converter fails the build instead of yielding a codec that decodes differently.
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr auto kStateless = QStringConverter::Flag::Stateless;
// An encoded character is one 16-bit code in the tables: a single byte as itself, two
// bytes as lead * 256 + trail (the lead byte is never below 0x81), nothing as kNothing.
constexpr std::uint16_t kNothing = 0x0100;
// Encoding is looked up in blocks of 2^kBlockBits code points; equal blocks are stored
// once (most of the BMP is one block of unmappable characters).
constexpr unsigned kBlockBits = 6;

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "gbk_tables_generator: %s\n", what.c_str());
    std::exit(1);
}

std::string hex(unsigned value, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, value);
    return buf;
}

std::string bytesText(const QByteArray &bytes)
{
    std::string s;
    for (char c : bytes)
        s += (s.empty() ? "" : " ") + hex(static_cast<unsigned char>(c), 2);
    return "[" + s + "]";
}

std::string unitsText(const QString &text)
{
    std::string s;
    for (QChar c : text)
        s += (s.empty() ? "" : " ") + hex(c.unicode(), 4);
    return "[" + s + "]";
}

QString decoded(const QByteArray &bytes)
{
    static QStringDecoder decoder("GBK", kStateless);
    return decoder.decode(bytes);
}

QByteArray encoded(const QString &text)
{
    static QStringEncoder encoder("GBK", kStateless);
    return encoder.encode(text);
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

QString unitsOf(std::initializer_list<char16_t> values)
{
    QString s;
    for (char16_t v : values)
        s.append(QChar(v));
    return s;
}

// The code of what a character encodes to; none when it is not one character of the
// code page (two bytes must start with a lead byte).
std::optional<std::uint16_t> code(const QByteArray &bytes, const std::array<bool, 256> &isLead)
{
    const auto b = [&bytes](int i) { return static_cast<unsigned char>(bytes[i]); };
    switch (bytes.size()) {
    case 0:
        return kNothing;
    case 1:
        return b(0);
    case 2:
        if (isLead[b(0)])
            return static_cast<std::uint16_t>(b(0) << 8 | b(1));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

struct Decoding {
    std::array<bool, 256> isLead{};
    unsigned firstLead = 0, lastLead = 0, firstTrail = 0, lastTrail = 0;
    char16_t replacement = 0;
    char16_t noPair = 0;   // marks a trail byte inside the trail range that pairs with nothing
    std::vector<char16_t> single;   // 256, 0 for lead bytes
    std::vector<char16_t> pair;     // leads x trails of the trail range
};

Decoding readDecoding()
{
    Decoding d;
    d.single.assign(256, 0);
    // A byte that decodes to nothing on its own waits for a second byte: a lead byte.
    // (Qt drops a sequence that the end of the input cuts short.)
    for (unsigned b = 0; b < 256; ++b) {
        const QString s = decoded(bytesOf({int(b)}));
        if (s.isEmpty())
            d.isLead[b] = true;
        else if (s.size() == 1)
            d.single[b] = s[0].unicode();
        else
            fail("byte " + hex(b, 2) + " decodes to " + unitsText(s));
    }
    std::vector<unsigned> leads;
    for (unsigned b = 0; b < 256; ++b)
        if (d.isLead[b])
            leads.push_back(b);
    if (leads.empty() || leads.back() - leads.front() + 1 != leads.size())
        fail("the lead bytes are not one range");
    d.firstLead = leads.front();
    d.lastLead = leads.back();

    // Every other byte stands for itself whatever follows it.
    for (unsigned b = 0; b < 256; ++b) {
        if (d.isLead[b])
            continue;
        for (unsigned t = 0; t < 256; ++t) {
            if (decoded(bytesOf({int(b), int(t)})) != decoded(bytesOf({int(b)})) + decoded(bytesOf({int(t)})))
                fail("single byte " + hex(b, 2) + " followed by " + hex(t, 2) + " does not decode on its own");
        }
    }

    // A lead byte and the byte after it are either one character, or the replacement
    // character, after which the second byte is read again as the start of the next
    // character. The cases that follow a pair with a letter and with another pair show
    // what the converter consumed.
    std::map<char16_t, int> replacements;
    std::vector<std::vector<std::optional<char16_t>>> pairs(256, std::vector<std::optional<char16_t>>(256));
    unsigned firstTrail = 255, lastTrail = 0;
    const QByteArray next[] = {QByteArray("A"), bytesOf({int(d.firstLead), 0x80})};
    for (unsigned l = d.firstLead; l <= d.lastLead; ++l) {
        for (unsigned t = 0; t < 256; ++t) {
            const QByteArray two = bytesOf({int(l), int(t)});
            const QString s = decoded(two);
            const QString again = decoded(bytesOf({int(t)}));
            bool consumed = s.size() == 1;
            bool resync = s.size() == again.size() + 1 && s.mid(1) == again;
            for (const QByteArray &n : next) {
                const QString whole = decoded(two + n);
                consumed = consumed && whole == s + decoded(n);
                resync = resync && whole == s.left(1) + decoded(bytesOf({int(t)}) + n);
            }
            if (consumed && resync)
                fail("lead " + hex(l, 2) + " followed by " + hex(t, 2) + " decodes alike either way");
            if (consumed) {
                pairs[l][t] = s[0].unicode();
                firstTrail = std::min(firstTrail, t);
                lastTrail = std::max(lastTrail, t);
            } else if (resync) {
                ++replacements[s[0].unicode()];
            } else {
                fail("lead " + hex(l, 2) + " followed by " + hex(t, 2) + " decodes to " + unitsText(s));
            }
        }
    }
    if (replacements.size() != 1)
        fail("malformed pairs decode to " + std::to_string(replacements.size()) + " different characters");
    d.replacement = replacements.begin()->first;
    d.firstTrail = firstTrail;
    d.lastTrail = lastTrail;

    // The sentinel for "no pair" must be a character no pair decodes to.
    std::vector<bool> used(0x10000);
    for (unsigned l = d.firstLead; l <= d.lastLead; ++l)
        for (unsigned t = 0; t < 256; ++t)
            if (pairs[l][t])
                used[*pairs[l][t]] = true;
    const auto unused = std::find(used.begin(), used.end(), false);
    if (unused == used.end())
        fail("the pairs decode to every UTF-16 unit, none is left to mark a byte that pairs with nothing");
    d.noPair = static_cast<char16_t>(unused - used.begin());
    for (unsigned l = d.firstLead; l <= d.lastLead; ++l)
        for (unsigned t = d.firstTrail; t <= d.lastTrail; ++t)
            d.pair.push_back(pairs[l][t].value_or(d.noPair));

    // A lead byte at the end of the input is dropped, after anything before it.
    for (unsigned l = d.firstLead; l <= d.lastLead; ++l) {
        for (const QByteArray &before : next) {
            if (decoded(before + bytesOf({int(l)})) != decoded(before))
                fail("lead " + hex(l, 2) + " at the end of the input is not dropped");
        }
    }
    return d;
}

struct Encoding {
    std::vector<std::uint16_t> blockOf;   // per block of the BMP: its index in blocks
    std::vector<std::uint16_t> blocks;
    std::uint16_t supplementary = 0;      // every character outside the BMP but
    std::vector<std::pair<char32_t, char32_t>> supplementaryToNothing;   // these ranges
};

std::uint16_t codeOrFail(const QByteArray &bytes, const std::array<bool, 256> &isLead, const std::string &what)
{
    const auto c = code(bytes, isLead);
    if (!c)
        fail(what + " encodes to " + bytesText(bytes) + ", which is no single character of the code page");
    return *c;
}

Encoding readEncoding(const std::array<bool, 256> &isLead)
{
    Encoding e;
    std::vector<std::uint16_t> bmp(0x10000);
    const QString letter = QStringLiteral("A");
    const QByteArray letterBytes = encoded(letter);
    for (char32_t u = 0; u < 0x10000; ++u) {
        const QString one = unitsOf({char16_t(u)});
        const std::string what = "U+" + hex(u, 4).substr(2);
        const QByteArray alone = encoded(one);
        const QByteArray followed = encoded(one + letter);
        if (QChar::isHighSurrogate(u)) {
            // An unpaired high surrogate: dropped at the end of the input, otherwise
            // substituted like an unpaired low surrogate.
            if (!alone.isEmpty())
                fail(what + " at the end of the input encodes to " + bytesText(alone));
            if (!followed.endsWith(letterBytes))
                fail(what + " followed by a letter encodes to " + bytesText(followed));
            bmp[u] = codeOrFail(followed.chopped(letterBytes.size()), isLead, what + " followed by a letter");
        } else {
            if (followed != alone + letterBytes)
                fail(what + " followed by a letter encodes to " + bytesText(followed));
            bmp[u] = codeOrFail(alone, isLead, what);
        }
    }
    // Outside the BMP: one substitute for all but a few ranges that encode to nothing.
    std::optional<std::uint16_t> substitute;
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        const QString one = QString::fromUcs4(&c, 1);
        const std::string what = "U+" + hex(c, 5).substr(2);
        const std::uint16_t got = codeOrFail(encoded(one), isLead, what);
        if (encoded(one + letter) != encoded(one) + letterBytes)
            fail(what + " followed by a letter does not encode on its own");
        if (got == kNothing) {
            auto &ranges = e.supplementaryToNothing;
            if (!ranges.empty() && ranges.back().second + 1 == c)
                ranges.back().second = c;
            else
                ranges.emplace_back(c, c);
        } else if (!substitute) {
            substitute = got;
        } else if (got != *substitute) {
            fail(what + " encodes differently from the characters before it outside the BMP");
        }
    }
    e.supplementary = substitute.value_or(kNothing);
    // A high surrogate followed by a low one is the character they make together.
    for (char16_t high : {char16_t(0xD800), char16_t(0xDBFF)}) {
        for (char16_t low : {char16_t(0xDC00), char16_t(0xDFFF)}) {
            const QString two = unitsOf({high, low});
            const char32_t c = QChar::surrogateToUcs4(high, low);
            if (encoded(two) != encoded(QString::fromUcs4(&c, 1)))
                fail("a surrogate pair does not encode as its character");
        }
    }

    constexpr unsigned blockSize = 1u << kBlockBits;
    std::map<std::vector<std::uint16_t>, std::uint16_t> seen;
    for (unsigned start = 0; start < 0x10000; start += blockSize) {
        std::vector<std::uint16_t> block(bmp.begin() + start, bmp.begin() + start + blockSize);
        auto [it, added] = seen.emplace(block, static_cast<std::uint16_t>(e.blocks.size() / blockSize));
        if (added)
            e.blocks.insert(e.blocks.end(), block.begin(), block.end());
        e.blockOf.push_back(it->second);
    }
    return e;
}

template <typename T>
std::string arrayText(const char *type, const char *name, const std::vector<T> &values, int digits)
{
    std::string s = "constexpr std::array<" + std::string(type) + ", " + std::to_string(values.size())
            + "> " + name + "{{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        s += (i % 12 == 0 ? "\n    " : " ") + hex(values[i], digits) + ",";
    }
    return s + "\n}};\n";
}

std::string headerText(const Decoding &d, const Encoding &e)
{
    std::string s =
            "// Generated at build time by gbk_tables_generator from Qt's own GBK converter.\n"
            "// Do not edit; see src/platform/gbk_tables_generator.cpp.\n"
            "#pragma once\n"
            "#include <array>\n"
            "#include <cstdint>\n\n"
            "namespace GbkTables {\n\n"
            "// Decoding. A lead byte and a trail byte in the trail range are one character of\n"
            "// kPair, unless it holds kNoPair; every other byte is the character in kSingle.\n";
    s += "constexpr unsigned kFirstLead = " + hex(d.firstLead, 2) + ", kLastLead = " + hex(d.lastLead, 2) + ";\n";
    s += "constexpr unsigned kFirstTrail = " + hex(d.firstTrail, 2) + ", kLastTrail = " + hex(d.lastTrail, 2)
            + ";\n";
    s += "constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;\n";
    s += "constexpr char16_t kReplacement = " + hex(d.replacement, 4) + ";\n";
    s += "constexpr char16_t kNoPair = " + hex(d.noPair, 4) + ";\n";
    s += arrayText("char16_t", "kSingle", d.single, 4);
    s += arrayText("char16_t", "kPair", d.pair, 4);
    s += "\n// Encoding. A character's code is its byte, lead * 256 + trail for two bytes, or\n"
         "// kNothing. The BMP is cut into blocks of 2^kBlockBits characters; kBlockOf gives a\n"
         "// block's place in kBlocks. An unpaired surrogate has the code in its block.\n";
    s += "constexpr std::uint16_t kNothing = " + hex(kNothing, 4) + ";\n";
    s += "constexpr unsigned kBlockBits = " + std::to_string(kBlockBits) + ";\n";
    s += arrayText("std::uint16_t", "kBlockOf", e.blockOf, 2);
    s += arrayText("std::uint16_t", "kBlocks", e.blocks, 4);
    s += "// Characters outside the BMP: kSupplementary, except those in kSupplementaryToNothing.\n";
    s += "constexpr std::uint16_t kSupplementary = " + hex(e.supplementary, 4) + ";\n";
    s += "struct Range {\n    char32_t first, last;\n};\n";
    s += "constexpr std::array<Range, " + std::to_string(e.supplementaryToNothing.size())
            + "> kSupplementaryToNothing{{";
    for (const auto &[a, b] : e.supplementaryToNothing)
        s += "\n    {" + hex(a, 5) + ", " + hex(b, 5) + "},";
    s += "\n}};\n\n}\n";
    return s;
}

}

int main(int argc, char **argv)
{
    if (argc != 2)
        fail("usage: gbk_tables_generator OUTPUT_HEADER");
    if (!QStringDecoder("GBK").isValid() || !QStringEncoder("GBK").isValid())
        fail("this Qt has no GBK converter (it is built without ICU)");
    const Decoding d = readDecoding();
    const Encoding e = readEncoding(d.isLead);
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    const std::string text = headerText(d, e);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) != qint64(text.size())
        || !out.commit())
        fail("cannot write " + std::string(argv[1]) + ": " + out.errorString().toStdString());
    return 0;
}
