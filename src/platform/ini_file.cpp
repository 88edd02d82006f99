#include "platform/ini_file.h"

#include "platform/ansi_codec.h"
#include "platform/save_file.h"

#include <QFile>

namespace {

// A section header "[name]" gives the name between the brackets, trimmed.
bool sectionName(const QByteArray &line, QByteArray *name)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.indexOf(']');
    *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

// A key line "name=value": the name is what stands before the first "=", trimmed.
bool keyName(const QByteArray &line, QByteArray *name, QByteArray *value = nullptr)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    *name = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return !name->isEmpty();
}

bool sameName(const QByteArray &raw, const QString &wanted)
{
    return Ansi::decode(raw).compare(wanted, Qt::CaseInsensitive) == 0;
}

// The Windows readers drop one pair of matching quotes around a value.
QByteArray unquote(const QByteArray &v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// What a reader makes of the bytes after "=": blanks trimmed, one pair of quotes off.
QString readValue(const QByteArray &raw)
{
    return Ansi::decode(unquote(raw.trimmed()));
}

// The text with each CR and LF as a blank: what one line can hold.
QString oneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// The bytes that read back as text: the text itself, or the text between quotes when
// the reader would otherwise trim blanks off it or take quotes away (" secret ").
QByteArray writtenValue(const QString &text)
{
    const QByteArray bytes = Ansi::encode(text);
    return unquote(bytes.trimmed()) == bytes ? bytes : '"' + bytes + '"';
}

}

bool ParseProfileInteger(const QString &text, int *value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16), ok = ok && !t.mid(1).startsWith(u'-') && !t.mid(1).startsWith(u'+');
    else if (t.startsWith(u"0x", Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16), ok = ok && !t.mid(2).startsWith(u'-') && !t.mid(2).startsWith(u'+');
    else {
        v = t.toLongLong(&ok, 10);
        ok = ok && v >= INT_MIN && v <= INT_MAX;
    }
    if (!ok)
        return false;
    if (v > 0xFFFFFFFFLL || v < INT_MIN)
        return false;
    // Hexadecimal values fill all 32 bits, as the Windows readers take them.
    *value = static_cast<int>(static_cast<quint32>(v));
    return true;
}

IniFile::IniFile(QString path) : path_(std::move(path))
{
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray all = f.readAll();
    qsizetype crlf = 0, lf = 0;
    for (qsizetype at = 0; at < all.size();) {
        const qsizetype nl = all.indexOf('\n', at);
        if (nl < 0) {
            lines_.append({all.mid(at), QByteArray()});
            break;
        }
        const bool cr = nl > at && all.at(nl - 1) == '\r';
        lines_.append({all.mid(at, nl - at - (cr ? 1 : 0)), cr ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n")});
        ++(cr ? crlf : lf);
        at = nl + 1;
    }
    if (crlf != lf)
        eol_ = crlf > lf ? "\r\n" : "\n";
    else if (!lines_.isEmpty() && !lines_.front().eol.isEmpty())
        eol_ = lines_.front().eol;
}

IniFile::Found IniFile::find(const QString &section, const QString &key) const
{
    Found r;
    bool inWanted = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        QByteArray name;
        if (sectionName(lines_[i].text, &name)) {
            if (inWanted)
                break;                 // the first matching section is the one that counts
            inWanted = sameName(name, section);
            if (inWanted)
                r.section = i;
            continue;
        }
        if (!inWanted || !keyName(lines_[i].text, &name))
            continue;
        r.lastKey = i;
        if (r.key < 0 && !key.isEmpty() && sameName(name, key))
            r.key = i;
    }
    return r;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const Found f = find(section, key);
    if (f.key < 0)
        return def;
    QByteArray name, value;
    keyName(lines_[f.key].text, &name, &value);
    return readValue(value);
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    int v = 0;
    return ParseProfileInteger(ReadString(section, key, QString()), &v) ? v : def;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString &section) const
{
    return find(section, QString()).section >= 0;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString text = oneLine(value);
    writeLine(section, key, writtenValue(text), [&](const QByteArray &raw) { return readValue(raw) == text; });
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    // "+5", " 5" and "$5" all read as 5: such a line stays as the user wrote it.
    writeLine(section, key, QByteArray::number(value), [&](const QByteArray &raw) {
        int old = 0;
        return ParseProfileInteger(readValue(raw), &old) && old == value;
    });
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteInteger(section, key, value ? 1 : 0);
}

void IniFile::writeLine(const QString &givenSection, const QString &givenKey, const QByteArray &value,
                        const std::function<bool(const QByteArray &)> &sameAs)
{
    const QString section = oneLine(givenSection), key = oneLine(givenKey);
    const QByteArray line = Ansi::encode(key) + '=' + value;
    const Found f = find(section, key);
    if (f.key >= 0) {
        const QByteArray &present = lines_[f.key].text;
        if (sameAs(present.mid(present.indexOf('=') + 1)))
            return;
        lines_[f.key].text = line;
    } else if (f.section >= 0) {
        insertLine((f.lastKey >= 0 ? f.lastKey : f.section) + 1, line);
    } else {
        insertLine(lines_.size(), '[' + Ansi::encode(section) + ']');
        insertLine(lines_.size(), line);
    }
    modified_ = true;
}

void IniFile::insertLine(qsizetype at, const QByteArray &text)
{
    // A last line without its line end gets one when a line comes after it.
    if (at > 0 && lines_[at - 1].eol.isEmpty())
        lines_[at - 1].eol = eol_;
    lines_.insert(at, {text, eol_});
}

bool IniFile::UpdateFile()
{
    QByteArray all;
    for (const Line &line : lines_)
        all += line.text + line.eol;
    if (!SaveFileAtomically(path_, all, &error_))
        return false;
    modified_ = false;
    error_.clear();
    return true;
}
