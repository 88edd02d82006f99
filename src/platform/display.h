#pragma once
// Which desktop the program runs on.

// Called before the application object exists. On a Wayland session where the user
// chose no platform, asks for X11 (XWayland): a desktop widget must be able to place
// itself. Returns false, with a reason, when there is no display to show a window on.
bool PrepareDisplayPlatform(const char **reason);

// True under Qt's offscreen/minimal platforms (tests, scripts): nobody can answer a
// message box there, so messages go to standard error instead.
bool IsHeadlessPlatform();
