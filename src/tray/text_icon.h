#pragma once
// The temperature tray icon's picture: a text laid over a background icon. The
// layout is fixed on the 16 x 16 grid (tray/text_icon_layout.h); the picture is
// painted afresh at whatever size the tray asks for (16 to 48 pixels and more), so
// the text stays sharp instead of being a small bitmap blown up.
#include "tray/text_icon_layout.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>

struct TextIconLook {
    QString text;
    TextIconFont font;
    QIcon background;   // null: the text stands on a transparent ground
    int xOffset = 0;
    int yOffset = 0;
};

QIcon TextIcon(const TextIconLook &look);
// The picture at size x size pixels, as the tray would show it.
QImage RenderTextIcon(const TextIconLook &look, int size);

// Every picture an icon file (.ico) holds, decoded from its bytes or read from a
// file; a null icon when not one picture can be read.
QIcon IconFromData(const QByteArray &data);
QIcon ReadIconFile(const QString &path);
