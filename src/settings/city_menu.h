#pragma once
// The commands of the context menu's "城市" submenu.
#include <QString>

#include <functional>

class TfmWeather;

// caption: the clicked item's text as the user reads it. "清空城市列表" empties
// city.dat after asking; "输入城市名称" calls showCityPage (the settings dialog on its
// city page); any other caption is a city name: when the station table knows it, it
// becomes the city, the settings are written and a refresh starts at once.
void CityMenuClick(TfmWeather &weather, const QString &caption, const std::function<void()> &showCityPage);
