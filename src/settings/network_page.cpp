/*
 * Builds the network page pixel by pixel with the shared page helpers, then ties the proxy box to
 * its four fields and the random-skin minutes to their box. The proxy fields start disabled, and
 * only a click on the box, or the dialog's fill, switches them. The minutes tick or untick the box
 * whenever their value changes.
 */
#include "settings/network_page.h"

#include "settings/page_controls.h"
#include "settings/spin_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

TNetworkPage::TNetworkPage(QWidget *parent)
    : QWidget(parent)
{
    SetUpPage(this, "网络");

    Label14 = AddHeading(this, "Label14", QStringLiteral("网络设定"), {22, 4}, "Bevel4", {7, 10, 242, 4});
    chbProxy = AddCheckBox(this, "chbProxy", QStringLiteral("启用代理服务器   "), {14, 24, 137, 17},
                           QStringLiteral("选中这里将启用代理服务器支持。"));
    Label3 = AddLabel(this, "Label3", QStringLiteral("地  址:"), QRect(12, 50, 53, 13));
    edIP = AddEdit(this, "edIP", {60, 47, 78, 18}, QStringLiteral("在这里输入代理服务器IP地址"));
    Label4 = AddLabel(this, "Label4", QStringLiteral("端口:"), QRect(149, 48, 35, 13));
    edPort = AddEdit(this, "edPort", {185, 45, 49, 18}, QStringLiteral("在这里输入代理服务器的端口"));
    edPort->setText(QStringLiteral("80"));
    Label5 = AddLabel(this, "Label5", QStringLiteral("用户名:"), QRect(12, 74, 65, 13));
    edUsername = AddEdit(this, "edUsername", {60, 71, 78, 18},
                         QStringLiteral("如果您的代理服务器需要用户名密码验证，您可以在这里输入用户名"));
    Label6 = AddLabel(this, "Label6", QStringLiteral("密码:"), QRect(149, 74, 39, 13));
    edPwd = AddEdit(this, "edPwd", {185, 70, 49, 18},
                    QStringLiteral("如果您的代理服务器需要用户名密码验证，您可以在这里输入密码"));
    edPwd->setEchoMode(QLineEdit::Password);

    Label28 = AddHeading(this, "Label28", QStringLiteral("其他设定"), {22, 106}, "Bevel8", {11, 112, 242, 4});
    // The spin fields are made after their captions so they lie over the blanks
    // inside them, and each caption reads around its number.
    Label29 = AddLabel(this, "Label29", QStringLiteral("启动后等待          秒再自动刷新"), QPoint(33, 132));
    spedt_delayrefresh = AddSpinEdit(this, "spedt_delayrefresh", {98, 127, 48, 18}, 0, 999, 0,
                                     QStringLiteral("启动后隔一段时间再自动刷新"));
    chb_autoskinatStart = AddCheckBox(this, "chb_autoskinatStart", QStringLiteral("启动时随机更换皮肤"),
                                      {34, 160, 183, 17});
    chb_autoRadomSkin = AddCheckBox(this, "chb_autoRadomSkin", QStringLiteral("每          分钟随机更换皮肤"),
                                    {34, 190, 198, 17});
    spe_radomskin = AddSpinEdit(this, "spe_radomskin", {72, 187, 39, 18}, 0, 999, 0);

    // Disabled to match the unchecked proxy box. QCheckBox::clicked fires only on a user click,
    // not on setChecked, so when the dialog fills the box the fields are left to
    // EnableProxyFields.
    EnableProxyFields(false);
    connect(chbProxy, &QCheckBox::clicked, this, &TNetworkPage::chbProxyClick);
    connect(spe_radomskin, &TSpinEdit::valueChanged, this, &TNetworkPage::spe_radomskinChange);
}

void TNetworkPage::EnableProxyFields(bool on)
{
    // Address, port, user name and password switch together; the box itself stays usable.
    for (QLineEdit *e : {edIP, edPort, edUsername, edPwd})
        e->setEnabled(on);
}

void TNetworkPage::chbProxyClick()
{
    EnableProxyFields(chbProxy->isChecked());
}

void TNetworkPage::spe_radomskinChange()
{
    // Any positive count ticks the box and 0 unticks it: typing 15 ticks it, and stepping back to
    // 0 unticks it.
    chb_autoRadomSkin->setChecked(spe_radomskin->value() > 0);
}
