#pragma once
// Everything the desktop widget draws: the skin's background, the six weather icons,
// the fifteen labels and the last composed picture. The widget form holds one
// WidgetScene and calls, in order:
//   start-up:        LoadSkin(), ShowWeatherTexts(), ComposeWidget(""), present
//   after a fetch:   ShowWeatherTexts(), ComposeWidget(status), present
//   skin change:     LoadSkin(), SelectWeatherIcons(), ComposeWidget(status), present
//   status change:   ComposeWidget(status), present
// and presents CurrentFrame through PresentedImage()/PaintFrame() (widget/present.h).
#include "widget/skin.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

// One text of a composition: which label, what it says, its drawing font and the
// top-left corner it is drawn at.
struct DrawnLabel {
    Label::Id id;
    QString text;
    QFont font;
    QPoint at;
};

// The pixels a drawn label may touch: its text's bounds (LabelTextBounds) and, with
// the shadow on, the shadow's copy one pixel right and down.
QRect DrawnLabelBounds(const DrawnLabel &label, bool shadow);

class WidgetScene {
public:
    WidgetScene();

    // Reads the skin named by SKINNAME into pub_var::Skin and the labels, loads the
    // background picture and empties CurrentFrame (1 x 2) until the next composition.
    // False, with a message box and nothing changed, when the skin has no skin.ini.
    bool LoadSkin();

    // Sets the label captions from pub_var::Weather, then chooses and loads the six
    // icons for the current hour. The caller updates the temperature tray icon next
    // (UpdateTemperatureIcon); nothing is composed here.
    void ShowWeatherTexts();
    void ShowWeatherTexts(int hour);

    // Chooses the six icons of the skin's icon set (OWNERICO) for pub_var::Weather at
    // hour (0..23), stores their paths in pub_var::iconFile and loads them into
    // IconPicture.
    void SelectWeatherIcons();
    void SelectWeatherIcons(int hour);

    // Composes a new CurrentFrame from the pictures and labels with the current
    // settings; a status text that is not blank is drawn in place of lbcity's caption.
    // Also moves the icons' mouse targets (imgBounds).
    void ComposeWidget(const QString &statusText);

    // The texts ComposeWidget(statusText) draws with the current skin and settings, in
    // drawing order: hidden forecast slots and texts whose size makes no font left
    // out, the status text in lbcity's place.
    std::vector<DrawnLabel> DrawnLabels(const QString &statusText) const;

    QImage BackgroundPicture;
    std::array<QImage, 6> IconPicture;
    QImage CurrentFrame;
    LayoutLabels Labels;
    // img0 ... img5: the unscaled place of each icon slot, shown or not.
    std::array<QRect, 6> imgBounds;
};
