#pragma once
// Whether a compositing manager blends windows with what lies below them. Without
// one, a window's opacity and its translucent pixels have nothing to blend with: the
// X server shows them over black.
bool DesktopComposites();
