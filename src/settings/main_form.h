#pragma once
// TfmMainform: the settings dialog. A borderless 269 x 329 window owned by its frame
// (TfrmBg), made once at start-up and afterwards only shown and hidden. Across its top
// a toolbar whose layout and pictures follow the current skin; below it the pages
// "城市", "常规", "网络" and "关于" without tabs (the toolbar and ShowConfigPage choose
// them); at the bottom "保存" and "取消".
#include "settings/toolbar_layout.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class ImageControl;
class QStackedWidget;
class QToolButton;
class TAboutPage;
class TSettingsPages;
class TkoraimageBt;
class TfmWeather;
class TfrmBg;

enum class ConfigPage : int { City, General, Network, About };

class TfmMainform : public QWidget {
    Q_OBJECT
public:
    TfmMainform(TfrmBg &frame, TfmWeather &weather);
    ~TfmMainform() override;

    // Reads the current skin's toolbar layout file and reloads the toolbar: places the
    // buttons, loads the pictures that exist in res/ (a missing one keeps what its
    // holder had), and gives every button its hot picture.
    void LoadToolbarSkin();
    // All four buttons to their hot (active) or cool (inactive) pictures; nothing
    // while the dialog is hidden.
    void ShowToolbarHot();
    void ShowToolbarCool();

    void SelectPage(ConfigPage page);
    ConfigPage CurrentPage() const;

    // "取消" and every other request to close: hides the dialog and its frame.
    void sbExitClick();
    // "保存": the pages' save; a save that goes through hides the dialog and its frame.
    void btsureClick();

    // The quick show's close, run by Escape; the quick show sets it.
    std::function<void()> CloseQuickShowIfOpen;

    QWidget *Panel1;
    ImageControl *img_toolbar;
    TkoraimageBt *img_cityset, *img_syscfg, *img_netset, *img_about;
    QStackedWidget *pgc_cfg;
    // The option pages "城市", "常规" and "网络" with their filling and their save.
    std::unique_ptr<TSettingsPages> Pages;
    TAboutPage *AboutPage;
    QToolButton *SpeedButton2;  // "保存"
    QToolButton *SpeedButton3;  // "取消"

    // The picture holders: one cool and one hot picture per button.
    const QImage &CoolPicture(ToolbarButton::Id b) const { return cool_[b]; }
    // What the dialog's existence means for the rest of the program, done once at
    // start-up whether or not the dialog is ever made: no quick show is open,
    // tooltips appear at once, and a refresh interval under an hour is raised.
    static void PrepareSettingsDialog();
    const QImage &HotPicture(ToolbarButton::Id b) const { return hot_[b]; }
    TkoraimageBt *Button(ToolbarButton::Id b) const { return buttons_[b]; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void FormCreate();
    void FormShow();
    void FormKeyDown(int key);
    void createControls();
    void showButtonPicture(ToolbarButton::Id b, const QImage &picture);

    TfrmBg &frame_;
    TfmWeather &weather_;
    std::array<TkoraimageBt *, ToolbarButton::Count> buttons_{};
    std::array<QImage, ToolbarButton::Count> cool_, hot_;
};
