/*
 * Builds the general page at fixed positions through the shared page helpers, then sets the
 * defaults and connects the reactions. Those reactions write the pub_var settings at once and
 * redraw the weather widget, while the other controls are only read by the dialog's save. Every
 * control gets an object name, because the binding table finds controls by that name.
 */
#include "settings/general_page.h"

#include "app/modal_dialogs.h"
#include "app/pub_var.h"
#include "platform/process.h"
#include "settings/hotkey_edit.h"
#include "settings/page_controls.h"
#include "settings/spin_edit.h"
#include "tray/text_icon.h"
#include "widget/weather_form.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSystemTrayIcon>

using namespace pub_var;

TGeneralPage::TGeneralPage(TfmWeather &weather, QWidget *parent)
    : QWidget(parent), weather_(weather)
{
    SetUpPage(this, "常规");

    Label13 = AddHeading(this, "Label13", QStringLiteral("图标"), {22, 4}, "Bevel3", {7, 10, 242, 4});
    chbTray = AddCheckBox(this, "chbTray", QStringLiteral("显示任务栏图标"), {22, 23, 121, 17},
                          QStringLiteral("是否在任务栏显示Nubelo的图标"));
    chbOwnerTray = AddCheckBox(this, "chbOwnerTray", QStringLiteral("自定义托盘图标"), {138, 22, 109, 17},
                               QStringLiteral("自定义在任务栏上显示的Nubelo图标"));

    Label15 = AddHeading(this, "Label15", QStringLiteral("天气"), {22, 47}, "Bevel5", {7, 53, 242, 4});
    const QString intervalHint = QStringLiteral("这里为定时更新天气的时间");
    Label8 = AddLabel(this, "Label8", QStringLiteral("每   "), QRect(22, 69, 25, 13), intervalHint);
    // The field takes 60 to 9999 minutes and starts at 720; its floor of 60 is the same as the
    // save's smallest interval.
    edTM = AddSpinEdit(this, "edTM", {54, 64, 62, 18}, 60, 9999, 720, QStringLiteral("定时更新天气的时间"));
    Label2 = AddLabel(this, "Label2", QStringLiteral("分钟更新天气信息    "), QRect(123, 69, 124, 12), intervalHint);
    chbShowHint = AddCheckBox(this, "chbShowHint", QStringLiteral("允许文字提示"), {22, 91, 103, 17},
                              QStringLiteral("隐藏或显示提示信息"));
    chbShowBalloon = AddCheckBox(this, "chbShowBalloon", QStringLiteral("允许气泡提示"), {134, 91, 102, 17},
                                 QStringLiteral("获取天气信息后自动弹出气泡提示信息。"));

    Label16 = AddHeading(this, "Label16", QStringLiteral("其他"), {22, 114}, "Bevel6", {7, 120, 242, 4});
    chk_autostart = AddCheckBox(this, "chk_autostart", QStringLiteral("随开机自启动"), {22, 136, 103, 17},
                                QStringLiteral("开机自动运行"));
    chk_tmpico = AddCheckBox(this, "chk_tmpico", QStringLiteral("显示温度图标"), {149, 137, 103, 17},
                             QStringLiteral("是否在托盘区显示显示温度图标"));
    chbAntiAlias = AddCheckBox(this, "chbAntiAlias", QStringLiteral("使用平滑字体"), {22, 158, 95, 17},
                               QStringLiteral("用平滑字体显示天气文字信息"));
    chbShadow = AddCheckBox(this, "chbShadow", QStringLiteral("显示字体阴影"), {149, 158, 101, 17},
                            QStringLiteral("使天气文字信息显示字体阴影。"));
    chb_formsize = AddCheckBox(this, "chb_formsize", QStringLiteral("缩放[100%]:"), {22, 180, 89, 17},
                               QStringLiteral("是否启用缩放"));

    tb_size = new QSlider(Qt::Horizontal, this);
    tb_size->setObjectName(QStringLiteral("tb_size"));
    tb_size->setToolTip(QStringLiteral("拖动滑块，选择需要缩放的百分比"));
    tb_size->setGeometry(109, 180, 140, 24);
    // Uses the same 25 to 300 range that showing the zoom forces, so a filled value always fits
    // the slider.
    tb_size->setRange(25, 300);
    tb_size->setSingleStep(1);
    tb_size->setTickInterval(60);
    tb_size->setTickPosition(QSlider::TicksBelow);
    // Set before the connect below, so building the page never runs tb_sizeChange or changes
    // FORMSIZE.
    tb_size->setValue(100);
    // Stays disabled until the zoom box is ticked; chb_formsizeClick switches it.
    tb_size->setEnabled(false);

    lbl1 = AddLabel(this, "lbl1", QStringLiteral("快速展现热键"), QPoint(22, 207));
    hk_main = new THotKey(this);
    hk_main->setObjectName(QStringLiteral("hk_main"));
    hk_main->setGeometry(114, 205, 128, 19);

    // Carries BRFM through the dialog; never shown.
    chbRFM = AddCheckBox(this, "chbRFM", QStringLiteral("自动整理内存"), {0, 0, 0, 0}, QStringLiteral("自动整理内存"));
    chbRFM->hide();

    // These are only first values; the dialog fills every bound box from the settings each time it
    // shows.
    chbTray->setChecked(true);
    chbShowHint->setChecked(true);
    chbShowBalloon->setChecked(true);
    chk_autostart->setChecked(true);
    chk_tmpico->setChecked(true);
    chbAntiAlias->setChecked(true);
    chbShadow->setChecked(true);
    chbRFM->setChecked(true);

    // Only the user's own changes react; the dialog fills the controls with signals blocked.
    connect(chbShowHint, &QCheckBox::clicked, this, &TGeneralPage::chbShowHintClick);
    connect(chbRFM, &QCheckBox::clicked, this, &TGeneralPage::chbShowHintClick);
    connect(chb_formsize, &QCheckBox::clicked, this, &TGeneralPage::chb_formsizeClick);
    // valueChanged fires on every change, from a drag or from setValue, so both paths update
    // FORMSIZE and redraw; it does not fire for filling with signals blocked.
    connect(tb_size, &QSlider::valueChanged, this, &TGeneralPage::tb_sizeChange);
    connect(chbOwnerTray, &QCheckBox::clicked, this, &TGeneralPage::chbOwnerTrayClick);
}

void TGeneralPage::ShowZoomCaption()
{
    // A slider at 150 gives "缩放[150%]:".
    chb_formsize->setText(QStringLiteral("缩放[%1%]:").arg(tb_size->value()));
}

void TGeneralPage::chbShowHintClick()
{
    BSHOWHINT = chbShowHint->isChecked();
}

void TGeneralPage::chb_formsizeClick()
{
    // Takes effect at once, not at the save; the order resets the slider first, then enables or
    // disables it, then refreshes the caption and redraws.
    BFORMSIZE = chb_formsize->isChecked();
    // Back to 100 goes through the slider's own reaction, which sets FORMSIZE.
    if (!BFORMSIZE)
        tb_size->setValue(100);
    tb_size->setEnabled(BFORMSIZE);
    ShowZoomCaption();
    weather_.PresentCurrentFrame();
}

void TGeneralPage::tb_sizeChange()
{
    // Every step of a drag resizes the widget live and trims the working set, without waiting for
    // the save.
    FORMSIZE = tb_size->value();
    ShowZoomCaption();
    weather_.PresentCurrentFrame();
    TrimWorkingSet();
}

void TGeneralPage::chbOwnerTrayClick()
{
    // Ticking opens the picker straight away; unticking forgets the chosen path at once.
    if (chbOwnerTray->isChecked())
        SpeedButton1Click();
    else
        TRAYICOPATH.clear();
}

void TGeneralPage::SpeedButton1Click()
{
    // Starts in the program folder and offers only .ico files; an empty result means the user
    // cancelled.
    const QString path = AskOpenFileName(window(), QStringLiteral("请选择您喜欢的托盘图标:)"),
                                         QStringLiteral("图标文件(*.ico)"), ExeDir);
    if (path.isEmpty()) {
        // Unticking the box empties the path as a click on it would.
        chbOwnerTray->setChecked(false);
        TRAYICOPATH.clear();
        return;
    }
    // The path is kept even when the file turns out unreadable below.
    TRAYICOPATH = path;
    // A file that cannot be read leaves the picture the icon has.
    if (!path.trimmed().isEmpty() && QFileInfo(path).isFile())
        if (const QIcon icon = ReadIconFile(path); !icon.isNull())
            weather_.ct->setIcon(icon);
    // The tray icon is shown whether or not a new picture was loaded.
    weather_.ct->setVisible(true);
}
