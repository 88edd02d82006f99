#pragma once
// The settings dialog's page "关于": heading, logo, the program's name, credits and
// the maker's home page and mail links (left out when the address is empty).
#include <QString>
#include <QWidget>

#include <functional>

class ImageControl;

class TAboutPage : public QWidget {
public:
    TAboutPage(const QString &webAddress, const QString &mailAddress, QWidget *parent = nullptr);

    // Loads the logo from res/ (about_logo.png); a missing picture leaves it empty.
    void LoadLogo(const QString &resDir);

    ImageControl *Image1;

    // Opens a web or mailto address with the desktop's default program; tests put a
    // recorder here.
    std::function<void(const QString &)> Open;

private:
    QString webAddress_;
    QString mailAddress_;
};
