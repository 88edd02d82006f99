/*
 * Moves a value between a widget and a QVariant by testing the widget's type in a fixed order,
 * where the first match decides. A widget of no listed type reads as an invalid QVariant and
 * ignores writes.
 */
#include "settings/control_values.h"

#include "settings/hotkey_edit.h"
#include "settings/spin_edit.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

QVariant ReadControl(const QWidget *w)
{
    if (auto *c = qobject_cast<const QCheckBox *>(w))
        return c->isChecked();
    if (auto *s = qobject_cast<const TSpinEdit *>(w))
        return s->TypedValue();
    if (auto *s = qobject_cast<const QAbstractSlider *>(w))
        return s->value();
    // THotKey is a QLineEdit, so it must be tested before QLineEdit; otherwise its display text,
    // such as "Ctrl + Q", would be read instead of the code.
    if (auto *h = qobject_cast<const THotKey *>(w))
        return int(h->HotKey());
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return {};
}

void WriteControl(QWidget *w, const QVariant &v)
{
    // Blocks the widget's own signals for the whole function, so valueChanged and similar
    // reactions do not fire while the dialog fills the controls.
    const QSignalBlocker quiet(w);
    if (auto *c = qobject_cast<QCheckBox *>(w)) {
        c->setChecked(v.toBool());
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        s->setValue(v.toInt());
    } else if (auto *slider = qobject_cast<QAbstractSlider *>(w)) {
        slider->setValue(v.toInt());
    } else if (auto *h = qobject_cast<THotKey *>(w)) {
        // The int is cut to 16 bits, the same form THotKey stores.
        h->SetHotKey(static_cast<uint16_t>(v.toInt()));
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(v.toString());
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // The edit line's own signals stay quiet too: filling is no edit.
        const QSignalBlocker quietEdit(combo->lineEdit());
        combo->setEditText(v.toString());
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(v.toString());
        // Resizes the label to fit its new text, such as a longer code caption.
        l->adjustSize();
    }
}
