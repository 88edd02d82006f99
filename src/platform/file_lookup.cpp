#include "platform/file_lookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.startsWith(u'/'))
        return name;
    if (name.isEmpty())
        return folder;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The entry of folder whose name equals name without regard to letter case; of
// several, the first in code-unit order. Null when there is none.
QString entryIgnoringCase(const QString &folder, const QString &name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QString best;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (best.isNull() || entry < best))
            best = entry;
    }
    return best;
}

}

QString FindPathIgnoringCase(const QString &base, const QString &relative)
{
    const QString asked = joined(base, relative);
    // The common case costs one stat: the name is already right.
    if (relative.isEmpty() || QFileInfo::exists(asked))
        return asked;

    QString at = relative.startsWith(u'/') ? QStringLiteral("/") : base;
    QString parts = relative;
    parts.replace(u'\\', u'/');
    for (const QString &part : parts.split(u'/', Qt::SkipEmptyParts)) {
        const QString exact = joined(at, part);
        if (part == u"." || part == u".." || QFileInfo::exists(exact)) {
            at = exact;
            continue;
        }
        const QString entry = entryIgnoringCase(at, part);
        if (entry.isNull())
            return asked;
        at = joined(at, entry);
    }
    return at;
}
