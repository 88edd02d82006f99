/*
 * Resolves a TColor to an RGB colour in one of two ways. If it is a system colour, the colour
 * comes from the desktop's current Qt palette. Otherwise it is unpacked from the colour's own
 * bytes. ColorChannel always goes through ResolveColor, so a system colour's channels change
 * whenever the palette changes.
 */
#include "platform/system_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The palette role closest to each Windows system colour index.
QColor systemColor(int index)
{
    // The palette is read on every call and never cached, so a theme change shows up at the next
    // resolve.
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Button);                            // scroll bar
    case 1: return pal.color(QPalette::Dark);                              // desktop
    // Each pair of indices in one case shares a palette role. Where a group is named, it picks the
    // active or inactive look explicitly instead of relying on the palette's current group.
    case 2: case 27: return pal.color(QPalette::Active, QPalette::Highlight); // active caption
    case 3: case 28: return pal.color(QPalette::Inactive, QPalette::Window);
    case 4: case 30: return pal.color(QPalette::Window);                   // menu, menu bar
    case 5: return pal.color(QPalette::Base);                              // window
    case 6: return pal.color(QPalette::Shadow);                            // window frame
    case 7: return pal.color(QPalette::WindowText);                        // menu text
    case 8: return pal.color(QPalette::Text);                              // window text
    case 9: return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 10: case 11: return pal.color(QPalette::Window);                  // borders
    case 12: return pal.color(QPalette::Mid);                              // app workspace
    case 13: case 29: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);                           // button face
    case 16: return pal.color(QPalette::Mid);                              // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);         // gray text
    case 18: return pal.color(QPalette::ButtonText);
    case 19: return pal.color(QPalette::Inactive, QPalette::WindowText);
    case 20: return pal.color(QPalette::Light);                            // button highlight
    case 21: return pal.color(QPalette::Shadow);                           // 3D dark shadow
    case 22: return pal.color(QPalette::Midlight);                         // 3D light
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    case 26: return pal.color(QPalette::Link);                             // hot light
    // Indices without a case here come out black. That includes 25, which sits between 24 and 26,
    // as well as anything below 0 or above 30.
    default: return QColor(Qt::black);
    }
}

}

QColor ResolveColor(TColor color)
{
    if (IsSystemColor(color))
        return systemColor(SystemColorIndex(color));
    // A non-system colour keeps red in the low byte, green in the next and blue in the third; the
    // top byte is not read. For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    const auto v = static_cast<uint32_t>(color);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int ColorChannel(TColor color, int channel)
{
    const QColor c = ResolveColor(color);
    switch (channel) {
    case 1: return c.red();
    case 2: return c.green();
    case 3: return c.blue();
    default: return 255;
    }
}
