#pragma once
// The network page ("网络") of the settings dialog: the proxy handed to the weather
// plug-ins, the delay of the first refresh after start and the random skins. The
// proxy box enables its four fields at once, and the random-skin minutes tick or
// untick their box as the user changes them.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class TSpinEdit;

class TNetworkPage : public QWidget {
public:
    explicit TNetworkPage(QWidget *parent = nullptr);

    QLabel *Label14, *Label3, *Label4, *Label5, *Label6, *Label28, *Label29;
    QCheckBox *chbProxy, *chb_autoskinatStart, *chb_autoRadomSkin;
    QLineEdit *edIP, *edPort, *edUsername, *edPwd;
    TSpinEdit *spedt_delayrefresh, *spe_radomskin;

    void chbProxyClick();
    void spe_radomskinChange();
    // The four proxy fields on or off together.
    void EnableProxyFields(bool on);
};
