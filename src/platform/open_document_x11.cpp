/*
 * Hands the target to Qt's desktop services as a URL.
 */
#include "platform/open_document.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenDocument(const QString &target)
{
    return QDesktopServices::openUrl(QUrl::fromUserInput(target));
}
