// The INI reader and writer on any file and any write.
// Input: section NUL key NUL value NUL file bytes (names and value in UTF-8).
//
// Properties:
// - a value that fits on one line in the ANSI code page reads back exactly as written,
//   whenever section and key are names a file can hold;
// - every line the write does not touch keeps its bytes: at most one line changes, or
//   the key's line (and its section) is added;
// - no other key of the file reads differently afterwards;
// - writing the same value again changes nothing.
#include "fuzz_support.h"

#include "platform/ini_file.h"

#include <utility>

namespace {

// The file cut into lines, each with its own line end.
QList<QByteArray> Lines(const QByteArray &all)
{
    QList<QByteArray> out;
    qsizetype at = 0;
    while (at < all.size()) {
        qsizetype nl = all.indexOf('\n', at);
        nl = nl < 0 ? all.size() : nl + 1;
        out.append(all.mid(at, nl - at));
        at = nl;
    }
    return out;
}

QByteArray WithoutEol(QByteArray line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

bool OneLine(const QString &s)
{
    return !s.contains(u'\n') && !s.contains(u'\r') && !s.contains(QChar(0));
}

// Names a line of the file can carry so that reading finds them again.
bool StorableName(const QString &section, const QString &key)
{
    return OneLine(section) && OneLine(key) && fuzz::FitsAnsi(section) && fuzz::FitsAnsi(key)
           && section.trimmed() == section && !section.contains(u']')
           && !key.isEmpty() && key.trimmed() == key && !key.contains(u'=')
           && !key.startsWith(u'[');
}

// Every (section, key) the file names, as the reader would ask for them.
QList<std::pair<QString, QString>> KeysOf(const QByteArray &file)
{
    QList<std::pair<QString, QString>> keys;
    QString section;
    bool inSection = false;
    for (const QByteArray &raw : Lines(file)) {
        const QByteArray line = WithoutEol(raw);
        const QByteArray t = line.trimmed();
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            section = Ansi::decode((close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed());
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (inSection && eq > 0 && !line.left(eq).trimmed().isEmpty())
            keys.append({section, Ansi::decode(line.left(eq).trimmed())});
    }
    return keys;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> f = fuzz::Fields(data, size, 4);
    const QString section = QString::fromUtf8(f[0]);
    const QString key = QString::fromUtf8(f[1]);
    const QString value = QString::fromUtf8(f[2]);
    const QByteArray before = f[3];
    const QString path = fuzz::ScratchDir() + QStringLiteral("fuzz.ini");
    fuzz::WriteFile(path, before);

    const IniFile old(path);
    IniFile ini(path);
    ini.WriteString(section, key, value);
    fuzz::Require(ini.UpdateFile(), "a write to a writable folder succeeds", ini.errorString());
    const QByteArray after = fuzz::ReadFile(path);
    const IniFile back(path);

    const bool storable = StorableName(section, key);
    if (storable && OneLine(value) && fuzz::FitsAnsi(value)) {
        const QString read = back.ReadString(section, key, QStringLiteral("<missing>"));
        fuzz::Require(read == value, "a written value reads back as written",
                      fuzz::Shown(value) + QStringLiteral(" read as ") + fuzz::Shown(read));
    }

    // Untouched lines keep their bytes: after the common head and tail, at most one
    // line of the old file is left, and at most two new ones stand in its place. The
    // old last line may gain the line end it lacked (LF or CR LF, the file's own) when a
    // line is added after it; a bare CR it ends in stays its own byte.
    const QList<QByteArray> a = Lines(before), b = Lines(after);
    qsizetype head = 0;
    while (head < a.size() && head < b.size()
           && (a[head] == b[head]
               || (head == a.size() - 1 && !a[head].endsWith('\n') && b[head].startsWith(a[head])
                   && (b[head].mid(a[head].size()) == "\n" || b[head].mid(a[head].size()) == "\r\n"))))
        ++head;
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head
           && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const qsizetype oldLeft = a.size() - head - tail, newLeft = b.size() - head - tail;
    fuzz::Require(oldLeft <= 1 && newLeft <= 2 && (oldLeft == 0 || newLeft == 1),
                  "a write changes one line or adds the key (and its section)",
                  QStringLiteral("%1 old lines replaced by %2: %3 became %4")
                      .arg(oldLeft)
                      .arg(newLeft)
                      .arg(QString::fromLatin1(before.toPercentEncoding()),
                           QString::fromLatin1(after.toPercentEncoding())));

    // No other key reads differently (a value must not plant lines of its own).
    if (storable && OneLine(value)) {
        for (const auto &[s, k] : KeysOf(before)) {
            if (s.compare(section, Qt::CaseInsensitive) == 0 && k.compare(key, Qt::CaseInsensitive) == 0)
                continue;
            const QString was = old.ReadString(s, k, QStringLiteral("<missing>"));
            const QString now = back.ReadString(s, k, QStringLiteral("<missing>"));
            fuzz::Require(was == now, "a write leaves every other key alone",
                          s + u'.' + k + QStringLiteral(": ") + fuzz::Shown(was) + QStringLiteral(" became ")
                              + fuzz::Shown(now));
        }
    }

    // The same write again has nothing to do: for a value the file holds exactly the
    // file is not even rewritten, and in any case its bytes stay as they are.
    if (storable && OneLine(value)) {
        IniFile again(path);
        again.WriteString(section, key, value);
        if (fuzz::FitsAnsi(value))
            fuzz::Require(!again.isModified(), "writing the value a file already holds changes nothing");
        fuzz::Require(again.UpdateFile(), "a second write succeeds", again.errorString());
        fuzz::Require(fuzz::ReadFile(path) == after, "a second identical write leaves the file's bytes");
    }
    return 0;
}
