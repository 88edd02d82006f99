// The widget's side of the detail pop-up: the six icon targets, the texts of the
// hovered day and the one-second delay before the pop-up opens at the mouse.
#include "widget/weather_form.h"

#include "app/messages.h"
#include "app/pub_var.h"
#include "popup/hint_lines.h"
#include "widget/widget_layout.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDate>

using namespace pub_var;

void TfmWeather::CreateIconTargets()
{
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TfmWeather::Timer1Timer);

    using Handler = void (TfmWeather::*)();
    const Handler enter[6] = {&TfmWeather::img0MouseEnter, &TfmWeather::img1MouseEnter, &TfmWeather::img2MouseEnter,
                              &TfmWeather::img3MouseEnter, &TfmWeather::img4MouseEnter, &TfmWeather::img5MouseEnter};
    for (int k = 0; k < 6; ++k) {
        // No pictures: the window shows the composed frame, the targets only listen.
        img[k] = std::make_unique<TKoraImage>(this);
        img[k]->setObjectName(QStringLiteral("img%1").arg(k));
        img[k]->SetIsDown(false);
        img[k]->SetIsDisabled(false);
        img[k]->Supported = true;
        img[k]->OnMouseEnter = [this, h = enter[k]](QEvent &) { (this->*h)(); };
        img[k]->OnMouseLeave = [this](QEvent &) { img0MouseLeave(); };
    }
}

void TfmWeather::CreateHintForm()
{
    fmHint = std::make_unique<TfmHint>();
    // A skin change or F5 brings the skin's hint picture along.
    connect(this, &TfmWeather::skinApplied, fmHint.get(), &TfmHint::LoadHintPicture);
}

// The targets cover the icons where the window shows them, scaled with the frame.
void TfmWeather::PlaceIconTargets()
{
    for (int k = 0; k < 6; ++k)
        if (img[k])
            img[k]->setGeometry(ScaledBounds(Scene.imgBounds[k], BFORMSIZE, FORMSIZE));
}

void TfmWeather::img0MouseEnter() { iconMouseEnter(0); }
void TfmWeather::img1MouseEnter() { iconMouseEnter(1); }
void TfmWeather::img2MouseEnter() { iconMouseEnter(2); }
void TfmWeather::img3MouseEnter() { iconMouseEnter(3); }
void TfmWeather::img4MouseEnter() { iconMouseEnter(4); }
void TfmWeather::img5MouseEnter() { iconMouseEnter(5); }

void TfmWeather::iconMouseEnter(int day)
{
    if (!BSHOWHINT || !fmHint)
        return;
    HintLines = DayHintLines(Weather, day, QDate::currentDate());
    // Composed when the message is dispatched, well before the second is up.
    QCoreApplication::postEvent(fmHint.get(), new WindowMessageEvent(WM_HINTREFRESH));
    bMouseInIcon = true;
    // A second icon entered within the second keeps the first one's count.
    if (!Timer1.isActive())
        Timer1.start();
}

void TfmWeather::img0MouseLeave()
{
    bMouseInIcon = false;
    if (fmHint)
        fmHint->hide();
}

void TfmWeather::Timer1Timer()
{
    Timer1.stop();
    if (!fmHint || fmHint->isVisible() || !bMouseInIcon)
        return;
    // The pop-up's top-left corner at the mouse tip, wherever that is on the screen.
    fmHint->move(QCursor::pos());
    fmHint->show();
}

void TfmWeather::CancelHint()
{
    Timer1.stop();
    bMouseInIcon = false;
    if (fmHint)
        fmHint->hide();
}
