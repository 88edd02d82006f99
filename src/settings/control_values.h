#pragma once
// A control's value as the binding table sees it (see dialog_bindings.h): bool for a
// check box, int for a spin field, slider or hot-key field, text for a text field,
// the city field or a label.
#include <QVariant>

class QWidget;

// A spin field is read as typed (see TSpinEdit).
QVariant ReadControl(const QWidget *control);
// Sets the value without running the control's reactions: those answer the user.
void WriteControl(QWidget *control, const QVariant &value);
