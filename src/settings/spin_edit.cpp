#include "settings/spin_edit.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(QWidget *parent)
    : QSpinBox(parent)
{
    // A value outside the range is put right when the focus leaves, not refused.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TSpinEdit::TypedValue() const
{
    bool ok = false;
    const int v = lineEdit()->text().trimmed().toInt(&ok);
    return ok ? v : minimum();
}
