#include "settings/page_controls.h"

#include "settings/spin_edit.h"

#include <QCheckBox>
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
    l->adjustSize();
    return l;
}

QLabel *AddLabel(QWidget *page, const char *name, const QString &text, QPoint at, const QString &hint)
{
    auto *l = new QLabel(text, page);
    l->setObjectName(QLatin1String(name));
    l->setToolTip(hint);
    l->move(at);
    l->adjustSize();
    return l;
}

QLabel *AddLabel(QWidget *page, const char *name, const QString &text, QRect bounds, const QString &hint)
{
    QLabel *l = AddLabel(page, name, text, bounds.topLeft(), hint);
    l->setGeometry(bounds);
    return l;
}

QCheckBox *AddCheckBox(QWidget *page, const char *name, const QString &caption, QRect bounds, const QString &hint)
{
    auto *c = new QCheckBox(caption, page);
    c->setObjectName(QLatin1String(name));
    c->setToolTip(hint);
    c->setGeometry(bounds);
    return c;
}

QLineEdit *AddEdit(QWidget *page, const char *name, QRect bounds, const QString &hint)
{
    auto *e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(hint);
    e->setGeometry(bounds);
    return e;
}

TSpinEdit *AddSpinEdit(QWidget *page, const char *name, QRect bounds, int minimum, int maximum, int value,
                       const QString &hint)
{
    auto *s = new TSpinEdit(page);
    s->setObjectName(QLatin1String(name));
    s->setToolTip(hint);
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setGeometry(bounds);
    return s;
}
