#include "settings/page_controls.h"

#include "settings/spin_edit.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

QFont DialogFont()
{
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    return f;
}

QFont HeadingFont()
{
    QFont f = DialogFont();
    f.setPixelSize(14);
    f.setBold(true);
    return f;
}

void SetUpPage(QWidget *page, const char *name)
{
    page->setObjectName(QLatin1String(name));
    page->setFont(DialogFont());
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);
    page->setAutoFillBackground(true);
    page->resize(269, 244);
}

void TBevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 1, width() - 1, 1);
}

QLabel *AddHeading(QWidget *page, const char *name, const QString &text, QPoint at, const char *bevelName,
                   QRect bevel)
{
    auto *rule = new TBevel(page);
    rule->setObjectName(QLatin1String(bevelName));
    rule->setGeometry(bevel);
    // Made after the rule, so it lies on top of it.
    QLabel *l = AddLabel(page, name, text, at);
    l->setFont(HeadingFont());
    l->setAutoFillBackground(true);
    return l;
}

namespace {

// Sizes a label to its text when it is about to be shown for the first time. Measuring
// a text loads its font, which is slow the first time in a run; the pages are made at
// start-up, so that wait belongs to the first opening of the dialog instead.
class SizeToTextOnPolish : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Polish) {
            static_cast<QLabel *>(watched)->adjustSize();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

void sizeToTextWhenShown(QLabel *l)
{
    l->installEventFilter(new SizeToTextOnPolish(l));
}

// Names the control, gives it its hint and puts it at its bounds.
template <typename W>
W *placed(W *w, const char *name, const QString &hint, QRect bounds)
{
    w->setObjectName(QLatin1String(name));
    w->setToolTip(hint);
    w->setGeometry(bounds);
    return w;
}

}

QLabel *AddLabel(QWidget *page, const char *name, const QString &text, QPoint at, const QString &hint)
{
    QLabel *l = placed(new QLabel(text, page), name, hint, QRect(at, QSize()));
    sizeToTextWhenShown(l);
    return l;
}

QLabel *AddLabel(QWidget *page, const char *name, const QString &text, QRect bounds, const QString &hint)
{
    return placed(new QLabel(text, page), name, hint, bounds);
}

QCheckBox *AddCheckBox(QWidget *page, const char *name, const QString &caption, QRect bounds, const QString &hint)
{
    return placed(new QCheckBox(caption, page), name, hint, bounds);
}

QLineEdit *AddEdit(QWidget *page, const char *name, QRect bounds, const QString &hint)
{
    return placed(new QLineEdit(page), name, hint, bounds);
}

TSpinEdit *AddSpinEdit(QWidget *page, const char *name, QRect bounds, int minimum, int maximum, int value,
                       const QString &hint)
{
    TSpinEdit *s = placed(new TSpinEdit(page), name, hint, bounds);
    s->setRange(minimum, maximum);
    s->setValue(value);
    return s;
}
