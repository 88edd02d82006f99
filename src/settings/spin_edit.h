#pragma once
// TSpinEdit: a number field with up/down arrows. The program forces its value into
// the range when it sets it and when the focus leaves the field; a number typed and
// used before the focus leaves is read as typed, and text that is no number reads as
// the field's minimum.
#include <QSpinBox>

class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    // The number in the field as it stands now, in range or not.
    int TypedValue() const;
};
