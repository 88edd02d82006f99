/*
 * The temperature icon dialog, laid out in fixed pixel positions. A show that the application
 * itself makes centres it and, through FormShow, loads the saved globals and the background file
 * into the fields. The font and picture buttons change only the working copies temFont_ and
 * bgData_. btn_okClick writes everything back to the globals, saves the picture file and accepts;
 * cancel rejects without writing anything.
 */
#include "tray/tem_icon_dialog.h"

#include "app/globals.h"
#include "app/modal_dialogs.h"
#include "app/pub_var.h"
#include "app/show_msg.h"
#include "platform/save_file.h"
#include "platform/system_colors.h"
#include "tray/text_icon.h"
#include "widget/widget_layout.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

using namespace pub_var;

namespace {

// The preview takes the size of the file's first picture, as an icon shown by
// itself does, but never more than this.
constexpr int kMaxPreviewSide = 32;

int firstPictureSide(const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes();   // in the file's order
    const QSize s = sizes.isEmpty() ? QSize(kMaxPreviewSide, kMaxPreviewSide) : sizes.first();
    // Takes the larger side of the first picture, held to 1..32: a file whose first picture is
    // 48x48 previews at 32, a 16x16 one at 16, and one with no listed size at 32.
    return std::clamp(std::max(s.width(), s.height()), 1, kMaxPreviewSide);
}

QLabel *label(QWidget *parent, const char16_t *text, int x, int y)
{
    auto *l = new QLabel(QString::fromUtf16(text), parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint, QRect bounds)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setGeometry(bounds);
    return b;
}

QSpinBox *offsetEdit(QWidget *parent, const char *name, int value, QRect bounds)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range is set before the value, because under QSpinBox's default range of 0..99 se_left's
    // initial -1 would become 0.
    s->setRange(-50, 50);
    if (auto *edit = s->findChild<QLineEdit *>())
        edit->setMaxLength(4);
    s->setValue(value);
    s->setGeometry(bounds);
    return s;
}

ModalFont settingsFont()
{
    ModalFont f;
    f.family = TemFontName;
    f.pointSize = TemFontSize;
    // Style 1 means bold and any other value means not bold, matching the 1/0 that btn_okClick
    // writes. A colour string that cannot be parsed falls back to black.
    f.bold = TemFontStyle == 1;
    if (!StringToColor(TemFontColor, &f.color))
        f.color = clBlack;
    return f;
}

// The font dialog opens with its own font every time, not with the current one.
ModalFont dialogOwnFont()
{
    ModalFont f;
    f.family = QStringLiteral("MS Sans Serif");
    f.pointSize = 8;
    f.color = clWindowText;
    return f;
}

}

QString TemIconFilePath()
{
    return ExeDir + QStringLiteral("res/default_tem.ico");
}

TfrmTemIcon::TfrmTemIcon(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TfrmTemIcon"));
    setWindowTitle(QStringLiteral("温度图标属性"));
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(12);
    setFont(song);
    // The dialog cannot be resized, so every child below keeps the absolute position it is given.
    setFixedSize(294, 212);

    grp1 = new QGroupBox(this);
    grp1->setObjectName(QStringLiteral("grp1"));
    grp1->setGeometry(5, 3, 280, 163);
    lbl1 = label(grp1, u"温度背景图标:", 11, 21);
    img_bg = new QLabel(grp1);
    img_bg->setObjectName(QStringLiteral("img_bg"));
    img_bg->move(109, 17);
    btn1 = button(grp1, "btn1", QStringLiteral("..."), QStringLiteral("更换温度背景图标"), {154, 15, 23, 22});
    lbl2 = label(grp1, u"温度字体:", 12, 49);
    lbl_tem = label(grp1, u"26", 107, 46);
    lbl_tem->setObjectName(QStringLiteral("lbl_tem"));
    btn_tempfont = button(grp1, "btn_tempfont", QStringLiteral("..."), QStringLiteral("更换温度字体"), {154, 41, 23, 22});
    lbl3 = label(grp1, u"向左偏移值:", 13, 77);
    se_left = offsetEdit(grp1, "se_left", -1, {109, 72, 68, 21});
    lbl4 = label(grp1, u"向下偏移值:", 14, 106);
    se_bottom = offsetEdit(grp1, "se_bottom", 3, {109, 101, 68, 21});
    chk1 = new QCheckBox(QStringLiteral("是否显示此温度图标"), grp1);
    chk1->setObjectName(QStringLiteral("chk1"));
    chk1->setGeometry(14, 133, 187, 17);
    chk1->setChecked(true);

    btn_ok = button(this, "btn_ok", QStringLiteral("保存"), QStringLiteral("保存设置"), {144, 178, 65, 27});
    btn_cancel = button(this, "btn_cancel", QStringLiteral("取消"), QStringLiteral("取消修改"), {216, 177, 68, 27});
    btn_ok->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btn_cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QToolButton *b : {btn_ok, btn_cancel}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
    }

    // A starting font for the sample; FormShow replaces it with the saved one on every show.
    ModalFont design;
    design.family = QStringLiteral("MS Sans Serif");
    design.pointSize = 8;
    design.bold = true;
    setTemFont(design);

    connect(btn1, &QToolButton::clicked, this, &TfrmTemIcon::btn1Click);
    connect(btn_tempfont, &QToolButton::clicked, this, &TfrmTemIcon::btn_tempfontClick);
    connect(btn_ok, &QToolButton::clicked, this, &TfrmTemIcon::btn_okClick);
    connect(btn_cancel, &QToolButton::clicked, this, &TfrmTemIcon::btn_cancelClick);
}

void TfrmTemIcon::showEvent(QShowEvent *e)
{
    // A spontaneous show, from the window system re-showing the window, skips the reload so edits
    // in progress are not overwritten by the saved settings.
    if (!e->spontaneous()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        FormShow();
    }
    QDialog::showEvent(e);
}

void TfrmTemIcon::FormShow()
{
    setTemFont(settingsFont());
    // A missing or unreadable file leaves the picture empty; "保存" then keeps the file.
    QFile f(TemIconFilePath());
    // An empty array goes through setBackground as well, which clears any picture and data left
    // from an earlier show.
    setBackground(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    se_left->setValue(TemLeft);
    se_bottom->setValue(TemBottom);
    chk1->setChecked(bShowTextTemIcon);
}

void TfrmTemIcon::setTemFont(const ModalFont &font)
{
    temFont_ = font;
    QFont f(font.family);
    // The sample stays readable even for a size no font can have.
    f.setPixelSize(std::max(1, FontPixelSize(font.pointSize)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    lbl_tem->setFont(f);
    QPalette pal = lbl_tem->palette();
    pal.setColor(QPalette::WindowText, ResolveColor(font.color));
    lbl_tem->setPalette(pal);
    lbl_tem->adjustSize();
}

void TfrmTemIcon::setBackground(const QByteArray &ico)
{
    const QIcon icon = IconFromData(ico);
    // bgData_ holds bytes only when they decode to an icon, so "non-empty" in btn_okClick means "a
    // real picture".
    bgData_ = icon.isNull() ? QByteArray() : ico;
    const int side = icon.isNull() ? 0 : firstPictureSide(icon);
    img_bg->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(side, side));
    img_bg->adjustSize();
}

void TfrmTemIcon::btn1Click()
{
    const QString file = AskOpenFileName(this, QStringLiteral("打开"), QStringLiteral("Icons (*.ico)"));
    // A cancelled file picker returns an empty name and changes nothing.
    if (file.isEmpty())
        return;
    QFile f(file);
    const QByteArray ico = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // A file that cannot be opened or decoded keeps the previous picture and data and only reports
    // the error.
    if (IconFromData(ico).isNull()) {
        ShowMessageBox(QString::fromUtf16(AppTitle),
                       QStringLiteral("无法读取图标文件 \"%1\"。").arg(QDir::toNativeSeparators(file)), MsgIcon::Error);
        return;
    }
    setBackground(ico);
}

void TfrmTemIcon::btn_tempfontClick()
{
    // A cancelled font dialog returns nothing, and the current sample font stays.
    if (const auto font = AskFont(this, QStringLiteral("字体"), dialogOwnFont()))
        setTemFont(*font);
}

void TfrmTemIcon::btn_okClick()
{
    TemFontName = temFont_.family;
    TemFontColor = ColorToString(temFont_.color);
    TemFontSize = temFont_.pointSize;
    TemFontStyle = temFont_.bold ? 1 : 0;
    // With no picture to save (the file was missing and none was picked) the file
    // stays as it is rather than being replaced by an empty one.
    if (!bgData_.isEmpty()) {
        const QString path = TemIconFilePath();
        // Creates the res folder when it is missing, so the save does not fail for lack of a
        // directory.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        // A failed save is only reported: the font, the offsets and the check box are still
        // stored, and the dialog still accepts.
        if (!SaveFileAtomically(path, bgData_, &error))
            ShowMessageBox(QString::fromUtf16(AppTitle),
                           QStringLiteral("无法保存温度背景图标 \"%1\":%2").arg(QDir::toNativeSeparators(path), error),
                           MsgIcon::Error);
    }
    bShowTextTemIcon = chk1->isChecked();
    // A number still being typed counts, held to the field's range.
    se_left->interpretText();
    se_bottom->interpretText();
    TemLeft = se_left->value();
    TemBottom = se_bottom->value();
    // The caller redraws the icon after this returns.
    accept();
}

void TfrmTemIcon::btn_cancelClick()
{
    reject();
}
