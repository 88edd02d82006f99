#include "settings/about_page.h"

#include "platform/open_document.h"
#include "settings/about_texts.h"
#include "widget/image_control.h"
#include "widget/picture.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>

namespace {

// A label that acts on a press of any mouse button.
class PressLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (OnMouseDown)
            OnMouseDown();
        else
            QLabel::mousePressEvent(e);
    }
};

// Now, as the user's locale writes a short date and a long time.
QString nowText()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat);
}

}

TAboutPage::TAboutPage(const QString &webAddress, const QString &mailAddress, QWidget *parent)
    : QWidget(parent)
    , Open([](const QString &target) { OpenDocument(target); })
    , webAddress_(webAddress)
    , mailAddress_(mailAddress)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("关于"));

    // The rule first: the heading's opaque background covers it behind the text.
    auto *Bevel7 = new QFrame(this);
    Bevel7->setObjectName(QStringLiteral("Bevel7"));
    Bevel7->setFrameShape(QFrame::HLine);
    Bevel7->setFrameShadow(QFrame::Sunken);
    Bevel7->setGeometry(7, 10, 242, 4);

    auto *Label22 = new QLabel(QStringLiteral("关于"), this);
    Label22->setObjectName(QStringLiteral("Label22"));
    QFont heading = font();
    heading.setPixelSize(14);
    heading.setBold(true);
    Label22->setFont(heading);
    Label22->setAutoFillBackground(true);
    // Fixed sizes here and below: measuring texts would load the fonts at start-up,
    // when the page is made, instead of when it is first shown.
    Label22->setGeometry(22, 4, 32, 16);

    Image1 = new ImageControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(14, 22, 227, 53);
    if (!webAddress_.isEmpty()) {
        Image1->setToolTip(AboutLogoHint(webAddress_));
        Image1->setCursor(Qt::PointingHandCursor);
        Image1->OnMouseDown = [this](QMouseEvent &) { Open(webAddress_); };
    }

    for (const AboutRow &row : AboutRows(webAddress_, mailAddress_)) {
        auto *label = new PressLabel(row.Text, this);
        label->setObjectName(row.Control);
        label->setGeometry(row.Left, row.Top, row.Width, 16);
        label->setToolTip(row.Hint);
        if (row.Suggestion) {
            QPalette maroon = label->palette();
            maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
            label->setPalette(maroon);
        }
        if (!row.Target.isEmpty() || row.Suggestion) {
            label->setCursor(Qt::PointingHandCursor);
            const QString target = row.Target;
            const bool suggestion = row.Suggestion;
            label->OnMouseDown = [this, target, suggestion] {
                Open(suggestion ? SuggestionMailAddress(mailAddress_, nowText()) : target);
            };
        }
    }
}

void TAboutPage::LoadLogo(const QString &resDir)
{
    Image1->SetPicture(DecodePicture(resDir + QStringLiteral("about_logo.png")));
}
