#include "platform/ansi_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Ansi {

// Converter objects keep state between calls, so each thread gets its own.
QString decode(const QByteArray &bytes)
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray encode(const QString &text)
{
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

}
