#pragma once
// Where the widget's message endpoint (the stand-in for its window class
// "TfmWeather") lives: $XDG_RUNTIME_DIR/TfmWeather, or /tmp/TfmWeather-<uid> when
// there is no runtime folder. The plug-in header computes the same path in C.
#include <QString>

QString MessageEndpointPath();
