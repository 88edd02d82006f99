#pragma once
// The settings dialog's three option pages with their filling on show and the save.
// The dialog's shell hosts the pages (CityPage, GeneralPage, NetworkPage) in its page
// control, calls FormShow each time it goes from hidden to visible and btsureClick
// from its "保存" button, and hides itself and its frame on saved().
#include <QObject>

#include <functional>

class QWidget;
class TCityPage;
class TGeneralPage;
class TNetworkPage;
class TfmWeather;

class TSettingsPages : public QObject {
    Q_OBJECT
public:
    // The pages are made as children of pageParent; the shell may move them into its
    // page control. hk_main shows HotKeyMain from here on.
    TSettingsPages(TfmWeather &weather, QWidget *pageParent);
    ~TSettingsPages() override;

    TCityPage *CityPage;
    TGeneralPage *GeneralPage;
    TNetworkPage *NetworkPage;

    // Fills every control from the settings; runs none of the controls' reactions.
    void FormShow();
    // The save. False when it ended early: a blank city or one missing from the
    // station table (nothing is taken over then), or a config.ini that cannot be
    // written (everything stays in effect in memory and the dialog stays open).
    bool btsureClick();

    // The control of that name on any of the pages, or null.
    QWidget *Control(const char *name) const;

signals:
    // The save went through: the dialog and its frame hide.
    void saved();

private:
    void fillStep(int step);
    bool saveStep(int step);

    TfmWeather &weather_;
};
