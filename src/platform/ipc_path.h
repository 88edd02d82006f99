#pragma once
// Where the widget's message endpoint (the stand-in for its window class
// "TfmWeather") lives. The rule is written once, in C, in the plug-in header, so the
// widget, the "exit" copy and every plug-in's progress report find the same socket:
// $XDG_RUNTIME_DIR when set, else the session's /run/user/<uid> when it is the
// user's, else a folder of the user's alone under the home folder.
#include <QString>

// The path a sender uses; empty when there is no usable folder.
QString MessageEndpointPath();
// The same path for the widget about to listen there: the private folder is created
// (owner-only) when the rule comes to it and it is missing.
QString PrepareMessageEndpointPath();
