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
    QByteArray all = f.readAll();
    if (all.isEmpty())
        return;
    const qsizetype firstLf = all.indexOf('\n');
    eol_ = (firstLf > 0 && all.at(firstLf - 1) == '\r') || firstLf < 0 ? "\r\n" : "\n";
    finalEol_ = all.endsWith('\n');
    if (finalEol_)
        all.chop(1);
    for (QByteArray &line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines_.append(line);
    }
}

IniFile::Found IniFile::find(const QString &section, const QString &key) const
{
    Found r;
    bool inWanted = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        QByteArray name;
        if (sectionName(lines_[i], &name)) {
            if (inWanted)
                break;                 // the first matching section is the one that counts
            inWanted = sameName(name, section);
            if (inWanted)
                r.section = i;
            continue;
        }
        if (!inWanted || !keyName(lines_[i], &name))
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
    keyName(lines_[f.key], &name, &value);
    return Ansi::decode(unquote(value));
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
    const QByteArray line = Ansi::encode(key) + '=' + Ansi::encode(value);
    const Found f = find(section, key);
    if (f.key >= 0) {
        if (lines_[f.key] == line)
            return;
        lines_[f.key] = line;
    } else if (f.section >= 0) {
        lines_.insert((f.lastKey >= 0 ? f.lastKey : f.section) + 1, line);
    } else {
        lines_.append('[' + Ansi::encode(section) + ']');
        lines_.append(line);
        finalEol_ = true;
    }
    modified_ = true;
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::UpdateFile()
{
    QByteArray all = lines_.join(eol_);
    if (finalEol_ && !lines_.isEmpty())
        all += eol_;
    if (!SaveFileAtomically(path_, all, &error_))
        return false;
    modified_ = false;
    error_.clear();
    return true;
}
