#pragma once
// System-wide key combinations, given in the stored 16-bit short-cut form (virtual-key
// code in the low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt). A press of a
// registered combination is reported on the user-interface thread with the identifier
// its registration returned, whatever the state of NumLock and CapsLock.
#include <QObject>
#include <cstdint>
#include <memory>

class GlobalHotKeys : public QObject {
    Q_OBJECT
public:
    explicit GlobalHotKeys(QObject *parent = nullptr);
    ~GlobalHotKeys() override;

    // A non-zero identifier, or 0 when the combination cannot be had: its key has no
    // code, another program holds it, or the display offers no global keys (any
    // display but X11).
    int Register(uint16_t shortcut);
    // Removes registration `id` (0 is none) and registers `shortcut` in its place;
    // the new identifier, or 0.
    int Change(int id, uint16_t shortcut);
    void Unregister(int id);

signals:
    void pressed(int id);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
