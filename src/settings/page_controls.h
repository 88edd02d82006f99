#pragma once
// The building blocks of the settings dialog's pages: every control is placed at its
// own bounds within the page (the pages are laid out by pixel, not by layouts), in
// 12-pixel 宋体, and named after the control it is.
#include <QRect>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class TSpinEdit;

// 宋体 at 12 pixels, the text of every page; section headings are bold at 14 pixels.
QFont DialogFont();
QFont HeadingFont();

// A page: white, in the dialog's font, sized to the page control's page (269 x 244).
void SetUpPage(QWidget *page, const char *name);

// A horizontal rule: the top edge of a lowered bevel, a dark line over a light one.
class TBevel : public QWidget {
public:
    explicit TBevel(QWidget *parent = nullptr) : QWidget(parent) {}
protected:
    void paintEvent(QPaintEvent *e) override;
};

// A section heading: the bold label on an opaque background laid over its rule, so
// the rule shows on both sides of the text.
QLabel *AddHeading(QWidget *page, const char *name, const QString &text, QPoint at, const char *bevelName,
                   QRect bevel);
// A label that sizes itself to its text.
QLabel *AddLabel(QWidget *page, const char *name, const QString &text, QPoint at, const QString &hint = {});
// A label with bounds of its own.
QLabel *AddLabel(QWidget *page, const char *name, const QString &text, QRect bounds, const QString &hint = {});
QCheckBox *AddCheckBox(QWidget *page, const char *name, const QString &caption, QRect bounds,
                       const QString &hint = {});
QLineEdit *AddEdit(QWidget *page, const char *name, QRect bounds, const QString &hint = {});
TSpinEdit *AddSpinEdit(QWidget *page, const char *name, QRect bounds, int minimum, int maximum, int value,
                       const QString &hint = {});
