#pragma once
// The general page ("常规") of the settings dialog: tray icons, refresh interval,
// hints and balloons, autostart, text look, zoom and the quick-show hot key. The
// check boxes of the pop-up hint and of the zoom, the zoom slider and the own tray
// icon act at once; everything else waits for the save.
#include <QWidget>

class QCheckBox;
class QLabel;
class QSlider;
class TfmWeather;
class THotKey;
class TSpinEdit;

class TGeneralPage : public QWidget {
public:
    TGeneralPage(TfmWeather &weather, QWidget *parent = nullptr);

    QLabel *Label13, *Label15, *Label8, *Label2, *Label16, *lbl1;
    QCheckBox *chbTray, *chbOwnerTray, *chbShowHint, *chbShowBalloon, *chk_autostart, *chk_tmpico,
        *chbAntiAlias, *chbShadow, *chb_formsize, *chbRFM;
    TSpinEdit *edTM;
    QSlider *tb_size;
    THotKey *hk_main;

    void chbShowHintClick();
    void chb_formsizeClick();
    void tb_sizeChange();
    void chbOwnerTrayClick();
    // The own tray icon's picker.
    void SpeedButton1Click();
    // "缩放[" the slider's position "%]:".
    void ShowZoomCaption();

private:
    TfmWeather &weather_;
};
