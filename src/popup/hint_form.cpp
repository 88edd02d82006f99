#include "popup/hint_form.h"

#include "app/messages.h"
#include "app/pub_var.h"
#include "platform/file_lookup.h"
#include "platform/process.h"
#include "platform/window_level.h"
#include "popup/hint_compose.h"
#include "widget/picture.h"
#include "widget/present.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

TfmHint::TfmHint()
    // An override-redirect tooltip window: the window manager neither decorates nor
    // focuses it, and it stays above ordinary windows.
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("TfmHint"));
    setWindowTitle(QStringLiteral("提示信息"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(107, 73);

    Timer1.setInterval(20000);
    connect(&Timer1, &QTimer::timeout, this, &TfmHint::Timer1Timer);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            ApplicationEvents1Deactivate();
    });
    FormCreate();
}

void TfmHint::FormCreate()
{
    TrimWorkingSet();
    LoadHintPicture();
    TrimWorkingSet();
}

// The skin's files come from the folder the skin was loaded from; before any skin
// was loaded, from the skin's folder under skins/.
void TfmHint::LoadHintPicture()
{
    using namespace pub_var;
    composed_ = EmptyFrame();
    const QString folder = Skin.SkinFolder.isEmpty()
                               ? FindPathIgnoringCase(ExeDir, QStringLiteral("skins/") + SKINNAME) + u'/'
                               : Skin.SkinFolder;
    // Found as Windows finds it: HintBitmapName=Hint.PNG is the file hint.png.
    LoadPicture(background_, FindPathIgnoringCase(folder, Skin.HintBitmapName));
    update();
}

void TfmHint::ComposeHint()
{
    composed_ = ::ComposeHint(background_, pub_var::HintLines, pub_var::Skin, pub_var::BANTIALIAS);
    setFixedSize(composed_.size());
    // Input and visibility follow the picture's pixels: the pointer over a
    // transparent corner still belongs to the window below.
    ApplyImageShape(this, composed_);
    update();
}

bool TfmHint::event(QEvent *e)
{
    switch (static_cast<uint32_t>(e->type())) {
    case WM_HINTREFRESH:
        ComposeHint();
        return true;
    case QEvent::WindowDeactivate:
        FormDeactivate();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TfmHint::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TfmHint::FormShow()
{
    if (size() != composed_.size())
        setFixedSize(composed_.size());
    // Enabling a running timer leaves its count alone.
    if (!Timer1.isActive())
        Timer1.start();
    raise();
}

void TfmHint::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintFrame(p, composed_, 255);
}

void TfmHint::mousePressEvent(QMouseEvent *e)
{
    lbHintMouseDown();
    e->accept();
}

void TfmHint::lbHintMouseDown()
{
    hide();
}

void TfmHint::FormDeactivate()
{
    hide();
}

void TfmHint::ApplicationEvents1Deactivate()
{
    hide();
}

void TfmHint::Timer1Timer()
{
    hide();
}
