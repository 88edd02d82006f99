#pragma once
// What the fuzz targets share: cutting one input into fields, a scratch program
// folder, whole files, and the check that turns a broken property into a crash
// libFuzzer keeps as an artifact.
#include "platform/ansi_codec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The input cut at its first count - 1 NUL bytes into count fields; missing fields are
// empty, the last one holds the rest (NULs and all). Seeds stay readable text.
inline QList<QByteArray> Fields(const uint8_t *data, size_t size, int count)
{
    QList<QByteArray> out;
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype at = 0;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype nul = all.indexOf('\0', at);
        if (nul < 0) {
            out.append(all.mid(at));
            at = all.size();
            continue;
        }
        out.append(all.mid(at, nul - at));
        at = nul + 1;
    }
    out.append(all.mid(at));
    return out;
}

// A small number read from a field: its first byte, or def when the field is empty.
inline int Byte(const QByteArray &field, int def = 0)
{
    return field.isEmpty() ? def : static_cast<unsigned char>(field.front());
}

// A folder that lives as long as the process: the program folder of every run.
inline QString ScratchDir()
{
    static QTemporaryDir dir;
    return dir.path() + u'/';
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

inline QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A property that does not hold: says which and what was seen, then stops the run
// (libFuzzer saves the input that did it).
inline void Require(bool holds, const char *property, const QString &seen = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    if (!seen.isEmpty())
        std::fprintf(stderr, "  %s\n", seen.toUtf8().constData());
    std::abort();
}

// True when text survives a trip through the ANSI code page unchanged.
inline bool FitsAnsi(const QString &text)
{
    return Ansi::decode(Ansi::encode(text)) == text;
}

// A text as readable evidence in a report: C-style escapes for control characters.
inline QString Shown(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return u'"' + out + u'"';
}

}
