#include "settings/main_form.h"

#include "app/about.h"
#include "app/hint_pause.h"
#include "app/pub_var.h"
#include "platform/ini_file.h"
#include "platform/process.h"
#include "settings/about_page.h"
#include "settings/city_page.h"
#include "settings/general_page.h"
#include "settings/network_page.h"
#include "settings/settings_pages.h"
#include "widget/bg_form.h"
#include "widget/kora_image_bt.h"
#include "widget/picture.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QWindow>

using namespace pub_var;

namespace {

constexpr QSize kDialogSize{269, 329};
constexpr int kToolbarHeight = 49;

struct ButtonDef {
    const char *name;
    const char16_t *hint;
};
constexpr ButtonDef kButtons[ToolbarButton::Count] = {
    {"img_cityset", u"天气预报城市设定"},
    {"img_syscfg", u"系统配置"},
    {"img_netset", u"网络配置"},
    {"img_about", u"关于..."},
};

void addPage(QStackedWidget *pages, QWidget *page, const QString &caption)
{
    page->setWindowTitle(caption);
    pages->addWidget(page);
}

QToolButton *flatButton(QWidget *parent, const char *name, const QString &caption, const QString &hint,
                        const QString &picture, QRect bounds)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIcon(QIcon(QPixmap::fromImage(DecodePicture(picture))));
    b->setGeometry(bounds);
    return b;
}

// The picture at path replaces slot when the file is there and can be read.
void loadIfPresent(QImage &slot, const QString &path)
{
    if (!QFileInfo(path).isFile())
        return;
    QImage picture = DecodePicture(path);
    if (!picture.isNull())
        slot = std::move(picture);
}

}

TfmMainform::TfmMainform(TfrmBg &frame, TfmWeather &weather)
    : QWidget(&frame, Qt::Dialog | Qt::FramelessWindowHint)
    , frame_(frame)
    , weather_(weather)
{
    setObjectName(QStringLiteral("fmMainform"));
    setWindowTitle(QStringLiteral("桌面Nubelo设置"));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    setFont(f);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    createControls();
    FormCreate();

    frame_.SetDialog(this);
    connect(&frame_, &TfrmBg::activated, this, &TfmMainform::ShowToolbarHot);
    connect(&frame_, &TfrmBg::applicationDeactivated, this, &TfmMainform::ShowToolbarCool);
}

TfmMainform::~TfmMainform() = default;

void TfmMainform::createControls()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kDialogSize.width(), kToolbarHeight);
    QPalette gray = Panel1->palette();
    gray.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
    Panel1->setPalette(gray);
    Panel1->setAutoFillBackground(true);

    img_toolbar = new ImageControl(Panel1);
    img_toolbar->setObjectName(QStringLiteral("img_toolbar"));

    for (int b = 0; b < ToolbarButton::Count; ++b) {
        auto *button = new TkoraimageBt(Panel1);
        button->setObjectName(QLatin1String(kButtons[b].name));
        button->setToolTip(QString::fromUtf16(kButtons[b].hint));
        const auto id = static_cast<ToolbarButton::Id>(b);
        // Held down, a button shows its cool picture; released, its hot one again;
        // the click then opens its page.
        button->OnMouseDown = [this, id](QMouseEvent &) { showButtonPicture(id, cool_[id]); };
        button->OnMouseUp = [this, id](QMouseEvent &) { showButtonPicture(id, hot_[id]); };
        button->OnClick = [this, id] { SelectPage(static_cast<ConfigPage>(id)); };
        buttons_[b] = button;
    }
    img_cityset = buttons_[ToolbarButton::City];
    img_syscfg = buttons_[ToolbarButton::General];
    img_netset = buttons_[ToolbarButton::Network];
    img_about = buttons_[ToolbarButton::About];

    pgc_cfg = new QStackedWidget(this);
    pgc_cfg->setObjectName(QStringLiteral("pgc_cfg"));
    pgc_cfg->setGeometry(0, kToolbarHeight, kDialogSize.width(), 244);
    Pages = std::make_unique<TSettingsPages>(weather_, pgc_cfg);
    addPage(pgc_cfg, Pages->CityPage, QStringLiteral("城市"));
    addPage(pgc_cfg, Pages->GeneralPage, QStringLiteral("常规"));
    addPage(pgc_cfg, Pages->NetworkPage, QStringLiteral("网络"));
    AboutPage = new TAboutPage(QString::fromUtf16(MakerWebAddress), QString::fromUtf16(AuthorMailAddress));
    addPage(pgc_cfg, AboutPage, QStringLiteral("关于"));

    const QString res = ExeDir + QStringLiteral("res/");
    SpeedButton2 = flatButton(this, "SpeedButton2", QStringLiteral("保存"), QStringLiteral("保存设置并更新天气信息"),
                              res + QStringLiteral("save.png"), {111, 302, 65, 27});
    SpeedButton3 = flatButton(this, "SpeedButton3", QStringLiteral("取消"), QStringLiteral("取消修改"),
                              res + QStringLiteral("cancel.png"), {187, 302, 68, 27});
    connect(SpeedButton2, &QToolButton::clicked, this, &TfmMainform::btsureClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TfmMainform::sbExitClick);
    connect(Pages.get(), &TSettingsPages::saved, this, &TfmMainform::sbExitClick);
    AboutPage->LoadLogo(res);
}

void TfmMainform::PrepareSettingsDialog()
{
    MaskShowing = false;   // no quick-show overlay is open yet
    // Tooltips of the whole program appear at once.
    SetApplicationHintPause(1);
    // An interval under an hour is raised before anything runs on it or shows it.
    if (REFRESHTM < 60)
        REFRESHTM = 60;
}

void TfmMainform::FormCreate()
{
    setFixedSize(kDialogSize);
    TrimWorkingSet();
    LoadToolbarSkin();
    TrimWorkingSet();
    SelectPage(ConfigPage::City);
}

void TfmMainform::LoadToolbarSkin()
{
    const ToolbarLayout layout = ReadToolbarLayout(IniFile(ToolbarLayoutPath(ExeDir, SKINNAME)));
    const QString res = ExeDir + QStringLiteral("res/");
    for (int b = 0; b < ToolbarButton::Count; ++b) {
        const ToolbarButtonLayout &l = layout.Buttons[b];
        buttons_[b]->move(l.Pos);
        loadIfPresent(cool_[b], res + l.Cool);
        loadIfPresent(hot_[b], res + l.Hot);
    }
    TrimWorkingSet();
    QImage background = img_toolbar->Picture();
    loadIfPresent(background, res + layout.Background);
    img_toolbar->SetPicture(background);
    img_toolbar->setGeometry(0, 0, kDialogSize.width(), background.height());
    for (int b = 0; b < ToolbarButton::Count; ++b)
        showButtonPicture(static_cast<ToolbarButton::Id>(b), hot_[b]);
}

// A button is as large as the picture it shows.
void TfmMainform::showButtonPicture(ToolbarButton::Id b, const QImage &picture)
{
    buttons_[b]->SetPicture(picture);
    buttons_[b]->resize(picture.size());
}

void TfmMainform::ShowToolbarHot()
{
    if (!isVisible())
        return;
    for (int b = 0; b < ToolbarButton::Count; ++b)
        showButtonPicture(static_cast<ToolbarButton::Id>(b), hot_[b]);
}

void TfmMainform::ShowToolbarCool()
{
    if (!isVisible())
        return;
    for (int b = 0; b < ToolbarButton::Count; ++b)
        showButtonPicture(static_cast<ToolbarButton::Id>(b), cool_[b]);
}

void TfmMainform::SelectPage(ConfigPage page)
{
    pgc_cfg->setCurrentIndex(static_cast<int>(page));
}

ConfigPage TfmMainform::CurrentPage() const
{
    return static_cast<ConfigPage>(pgc_cfg->currentIndex());
}

void TfmMainform::sbExitClick()
{
    close();
}

void TfmMainform::btsureClick()
{
    Pages->btsureClick();
}

// Each time the dialog comes up: on its frame, the controls filled from the settings
// (what was typed and not saved last time is gone), the city field ready for typing
// when the city page is open.
void TfmMainform::FormShow()
{
    move(frame_.DialogPosition());
    Pages->FormShow();
    if (CurrentPage() == ConfigPage::City) {
        // As in any dialog that opens on a text field: what is typed replaces the city.
        Pages->CityPage->setFocus();
        if (QLineEdit *edit = Pages->CityPage->cbArea->lineEdit())
            edit->selectAll();
    }
}

void TfmMainform::showEvent(QShowEvent *e)
{
    FormShow();
    // Every key pressed in the dialog passes here before the control with the focus
    // sees it.
    if (QWindow *w = windowHandle())
        w->installEventFilter(this);
    QWidget::showEvent(e);
}

void TfmMainform::closeEvent(QCloseEvent *e)
{
    e->ignore();
    hide();
    frame_.hide();
}

void TfmMainform::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        ShowToolbarHot();
    QWidget::changeEvent(e);
}

bool TfmMainform::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
        FormKeyDown(static_cast<QKeyEvent *>(e)->key());
    return QWidget::eventFilter(watched, e);
}

// Escape closes the quick show when it is open and does nothing else: the dialog
// stays as it is.
void TfmMainform::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape && CloseQuickShowIfOpen)
        CloseQuickShowIfOpen();
}
