/*
 * Chooses the Qt platform plug-in through environment variables before QGuiApplication exists, and
 * afterwards tells whether the plug-in in use is a headless one.
 */
#include "platform/display.h"

#include <QGuiApplication>

#include <cstdlib>

bool PrepareDisplayPlatform(const char **reason)
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty())
        return true;   // never override the user's choice
    // With both variables set, the Wayland session also offers XWayland, so xcb is requested. With
    // only WAYLAND_DISPLAY, Qt's own choice stands.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        *reason = "no graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set "
                  "(start it from a desktop session, or set QT_QPA_PLATFORM=offscreen)";
        return false;
    }
    return true;
}

bool IsHeadlessPlatform()
{
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}
