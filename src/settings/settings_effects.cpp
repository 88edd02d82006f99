/*
 * Switches the main tray icon through the widget's ct and does nothing while ct is null; a blank
 * or non-file path keeps the current picture.
 */
#include "settings/settings_effects.h"

#include "widget/weather_form.h"

#include <QFileInfo>
#include <QIcon>
#include <QSystemTrayIcon>

void SetMainTrayIconVisible(TfmWeather &weather, bool visible)
{
    if (weather.ct)
        weather.ct->setVisible(visible);
}

void ShowOwnTrayIcon(TfmWeather &weather, const QString &path)
{
    if (!weather.ct)
        return;
    if (!path.trimmed().isEmpty() && QFileInfo(path).isFile())
        weather.ct->setIcon(QIcon(path));
    weather.ct->setVisible(true);
}
