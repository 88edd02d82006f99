/*
 * Stands in as the desktop's handler for file, http and https addresses and records each address
 * it is asked to open.
 */
#include "support/opened_documents.h"

#include <QDesktopServices>

namespace {
const char *const kSchemes[] = {"file", "http", "https"};
}

OpenedDocuments::OpenedDocuments()
{
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

OpenedDocuments::~OpenedDocuments()
{
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void OpenedDocuments::open(const QUrl &url)
{
    opened << (url.isLocalFile() ? url.toLocalFile() : url.toString());
}
