#pragma once
// The temperature icon's settings: its background picture, the font of its text,
// the two text offsets and whether it is shown. Nothing is kept until "保存"; the
// caller brings the icon up to date after the dialog has closed.
#include "app/modal_answer.h"

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QToolButton;

class TfrmTemIcon : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTemIcon(QWidget *parent = nullptr);

    QGroupBox *grp1;
    QLabel *lbl1, *img_bg, *lbl2, *lbl_tem, *lbl3, *lbl4;
    QToolButton *btn1, *btn_tempfont;
    QSpinBox *se_left, *se_bottom;
    QCheckBox *chk1;
    QToolButton *btn_ok, *btn_cancel;

    void FormShow();
    void btn1Click();
    void btn_tempfontClick();
    void btn_okClick();
    void btn_cancelClick();

    // The working copies: the font lbl_tem shows, the picked icon file's bytes.
    const ModalFont &TemFont() const { return temFont_; }
    const QByteArray &BackgroundData() const { return bgData_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void setTemFont(const ModalFont &font);
    void setBackground(const QByteArray &ico);

    ModalFont temFont_;
    QByteArray bgData_;
};

// ExeDir + "res/default_tem.ico".
QString TemIconFilePath();
