#pragma once
// The arithmetic of the widget picture: how big the canvas is, what is shown, how
// fonts and alphas enter the drawing and how large the window becomes when scaled.
// Pure functions of the skin values and settings, so they are tested on their own.
#include "widget/skin.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

// Caps that keep an absurd skin.ini or config.ini from eating the machine:
// - the canvas is at most kMaxCanvasSide pixels each way (64 MB at most); positions
//   of 100000 only cut texts and pictures off;
// - a picture file is refused (placeholder instead) before decoding when a side
//   exceeds kMaxPictureSide or it has more than kMaxPicturePixels (16 MB decoded);
// - font sizes above kMaxFontPoints are drawn at kMaxFontPoints;
// - a scaled window is at most kMaxPresentedSide pixels each way;
// - drawing coordinates are held to +-kMaxDrawCoordinate, well beyond any canvas, so
//   the rasteriser's fixed-point arithmetic never overflows.
inline constexpr int kMaxCanvasSide = 4096;
inline constexpr int kMaxPictureSide = 4096;
inline constexpr qint64 kMaxPicturePixels = qint64(2048) * 2048;
inline constexpr int kMaxFontPoints = 200;
inline constexpr int kMaxPresentedSide = 4096;
inline constexpr int kMaxDrawCoordinate = 16384;

// Width: the largest of BG_LEFT + background width and Wk_LEFT + icon k's width over
// all six slots; height likewise with the tops. The background counts with NOBg set,
// hidden slots count too, texts never do; a negative size counts as 0. Held to
// 1..kMaxCanvasSide.
QSize CanvasSize(const SkinDef &skin, QSize background, const std::array<QSize, 6> &icons);

// Slot 0 is always drawn; slot k (1..5) when the key SHOW_WEATHER(k+1) is set.
bool SlotShown(const SkinDef &skin, int slot);
// The forecast slot whose SHOW_WEATHER key gates a label (lbcpt k, lbwd k for
// k = 1..5), or 0 for the labels that are always drawn.
int LabelSlot(Label::Id id);
bool LabelShown(const SkinDef &skin, Label::Id id);

// Where the mouse target of icon slot k sits: the slot's top-left held like a drawing
// coordinate, the picture's size (0 to kMaxPictureSide each way), so that no corner
// of it can overflow whatever skin.ini says.
QRect IconBounds(const SkinDef &skin, int slot, QSize picture);

// Where that mouse target sits on the window that shows the frame scaled for
// FORMSIZE (the same bounds without BFORMSIZE): each edge scaled and rounded like
// PresentedSize, so the target covers the icon as drawn.
QRect ScaledBounds(QRect bounds, bool bformsize, int formsize);

// A skin's font size in points (at 96 DPI) as a pixel size for drawing on an image;
// 0 for a size of 0 or less, which no font can have: such a text is not drawn.
int FontPixelSize(int points);

// ALPHA_SHADOW and ALPHA_TEXT enter a colour as one byte: only the low 8 bits count
// (256 is 0, 300 is 44).
int AlphaByte(int setting);

// A drawing coordinate held within +-kMaxDrawCoordinate.
int DrawCoordinate(int v);

// The widget's top-left on the screen for LEFT and TOP: held within the coordinates
// an X server can place a window at (+-32767), so a position of 2^31 - 1 in
// config.ini puts the widget off the screen instead of overflowing the window
// system's arithmetic.
inline constexpr int kMaxScreenCoordinate = 32767;
QPoint WidgetPosition(int left, int top);

// The window size for a frame: the frame's own size, or, with BFORMSIZE set, each
// side times FORMSIZE / 100 rounded to the nearest integer with halves to even
// (223 x 168 at 150 % gives 334 x 252). Held to 1..kMaxPresentedSide.
QSize PresentedSize(QSize frame, bool bformsize, int formsize);
