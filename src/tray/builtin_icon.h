#pragma once
#include <QIcon>

// The main tray icon when no icon file is chosen: a small sun behind a cloud.
QIcon BuiltinTrayIcon();
