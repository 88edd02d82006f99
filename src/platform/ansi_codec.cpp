#include "platform/ansi_codec.h"

#include "platform/gbk_tables.h"   // generated at build time, see gbk_tables_generator.cpp

// Both directions convert exactly as Qt's stateless GBK converter does (the tables and
// every rule below are checked against it when the tables are generated), without
// opening that converter: on Linux it is ICU's, whose code and data would then stay
// resident for the whole run. The tables are constants, so any thread may convert.
namespace Ansi {

namespace {

using namespace GbkTables;

bool isLead(unsigned char b)
{
    return b >= kFirstLead && b <= kLastLead;
}

char16_t pairedWith(unsigned char lead, unsigned char trail)
{
    if (trail < kFirstTrail || trail > kLastTrail)
        return kNoPair;
    return kPair[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
}

std::uint16_t bmpCode(char16_t u)
{
    return kBlocks[kBlockOf[u >> kBlockBits] * (1u << kBlockBits) + (u & ((1u << kBlockBits) - 1))];
}

std::uint16_t supplementaryCode(char32_t c)
{
    for (const Range &r : kSupplementaryToNothing) {
        if (c >= r.first && c <= r.last)
            return kNothing;
    }
    return kSupplementary;
}

char *put(char *out, std::uint16_t code)
{
    if (code < 0x100) {
        *out++ = static_cast<char>(code);
    } else if (code != kNothing) {
        *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
    }
    return out;
}

}

QString decode(const QByteArray &bytes)
{
    // One byte never yields more than one UTF-16 unit.
    QString text(bytes.size(), Qt::Uninitialized);
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *const end = in + bytes.size();
    char16_t *const first = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = first;
    while (in != end) {
        const unsigned char b = *in;
        if (!isLead(b)) {
            *out++ = kSingle[b];
            ++in;
        } else if (in + 1 == end) {
            break;   // a lead byte cut off by the end of the input is dropped
        } else if (const char16_t c = pairedWith(b, in[1]); c != kNoPair) {
            *out++ = c;
            in += 2;
        } else {
            // A lead byte without a valid trail byte: the replacement character, and
            // the byte after it starts the next character.
            *out++ = kReplacement;
            ++in;
        }
    }
    text.resize(out - first);
    return text;
}

QByteArray encode(const QString &text)
{
    // One UTF-16 unit never yields more than two bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    const auto *in = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = in + text.size();
    char *const first = bytes.data();
    char *out = first;
    while (in != end) {
        const char16_t u = *in++;
        if (QChar::isHighSurrogate(u)) {
            if (in == end)
                break;   // a high surrogate at the end of the input is dropped
            if (QChar::isLowSurrogate(*in)) {
                out = put(out, supplementaryCode(QChar::surrogateToUcs4(u, *in++)));
                continue;
            }
        }
        out = put(out, bmpCode(u));   // an unpaired surrogate has its code in the table
    }
    bytes.resize(out - first);
    return bytes;
}

}
