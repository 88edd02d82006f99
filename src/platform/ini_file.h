#pragma once
// A private-profile INI file with the semantics of the Windows profile functions for
// everything this program uses: section and key names compared without regard to
// letter case, the first match wins, a missing key or file reads as the default,
// writing a key replaces its line in place or appends it to its section (creating the
// section and the file when missing). Texts are GBK on disk.
//
// A value read and written back unchanged comes back byte for byte: a write that
// would read back as what the file already says leaves the line alone (so bytes that
// are no valid GBK, blanks around the "=" and quotes survive), and a value that the
// reader would otherwise lose blanks or quotes of is written between quotes. Every
// line keeps its own line end; new lines take the ending most lines of the file
// have (the first line's on a tie, CR LF for a new file).
//
// A line cannot hold a line break: written as it is, a name or value with one (a
// plug-in's text, say) would end its line early and plant lines of its own. Every CR
// and LF in a written section name, key or value is written as a blank instead.
//
// Unlike the Windows functions, writes collect in memory and UpdateFile() replaces
// the file in one atomic step, so a crash or a full disk never leaves half a file.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class IniFile {
public:
    explicit IniFile(QString path);

    const QString &fileName() const { return path_; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    bool SectionExists(const QString &section) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

    // Writes the collected changes atomically. On failure the file on disk is the one
    // that was there before, and errorString() says why.
    bool UpdateFile();
    bool isModified() const { return modified_; }
    const QString &errorString() const { return error_; }

private:
    struct Line {
        QByteArray text;  // without its line end
        QByteArray eol;   // "\r\n", "\n", or empty for a last line without one
    };
    struct Found { qsizetype section = -1; qsizetype key = -1; qsizetype lastKey = -1; };
    Found find(const QString &section, const QString &key) const;
    // Writes key=value unless the key's present line already reads as the same
    // value (sameAs gets the raw bytes after its "=").
    void writeLine(const QString &section, const QString &key, const QByteArray &value,
                   const std::function<bool(const QByteArray &)> &sameAs);
    void insertLine(qsizetype at, const QByteArray &text);

    QString path_;
    QList<Line> lines_;
    QByteArray eol_ = "\r\n";  // for new lines
    bool modified_ = false;
    QString error_;
};

// The integer forms the profile readers accept: optional sign, decimal digits, or
// hexadecimal after "$" or "0x". Anything else (or a value beyond 32 bits) fails.
bool ParseProfileInteger(const QString &text, int *value);
