#pragma once
// THotKey: a field that takes the key combination pressed in it, held in the 16-bit
// short-cut form of the settings (virtual-key code in the low byte, 0x2000 Shift,
// 0x4000 Ctrl, 0x8000 Alt) and shown as "Ctrl + Q". Backspace and Delete without a
// modifier clear it; Tab still moves the focus on.
#include <QLineEdit>

#include <cstdint>

class THotKey : public QLineEdit {
    Q_OBJECT
public:
    explicit THotKey(QWidget *parent = nullptr);

    uint16_t HotKey() const { return hotKey_; }
    void SetHotKey(uint16_t shortcut);

    // "无" for no combination, else the held modifiers and the key: "Ctrl + Alt + F1".
    static QString ShortcutText(uint16_t shortcut);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;

private:
    void showModifiers(Qt::KeyboardModifiers mods);
    uint16_t hotKey_ = 0;
};
