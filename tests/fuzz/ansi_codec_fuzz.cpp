// The GBK codec against Qt's GBK converter, whose tables it was built from.
// Input: bytes, decoded as GBK; the same bytes read as UTF-16 units (two bytes a unit,
// low byte first) and encoded.
//
// Properties:
// - decoding gives exactly what Qt's stateless converter gives;
// - encoding gives exactly what Qt's stateless converter gives.
#include "fuzz_support.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    static QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString ours = Ansi::decode(bytes);
    const QString qts = decoder.decode(bytes);
    fuzz::Require(ours == qts, "decoding gives what Qt's converter gives",
                  hexOf(bytes) + QStringLiteral(" -> ") + hexOf(ours.toUtf8()) + QStringLiteral(" / Qt ")
                          + hexOf(qts.toUtf8()));

    QString text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(char16_t(data[i] | data[i + 1] << 8)));
    const QByteArray encoded = Ansi::encode(text);
    const QByteArray qtEncoded = encoder.encode(text);
    fuzz::Require(encoded == qtEncoded, "encoding gives what Qt's converter gives",
                  hexOf(bytes) + QStringLiteral(" -> ") + hexOf(encoded) + QStringLiteral(" / Qt ")
                          + hexOf(qtEncoded));
    return 0;
}
