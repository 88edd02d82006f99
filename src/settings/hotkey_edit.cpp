/*
 * Turns key presses into the settings' 16-bit short cut, via ShortcutFromKeyCombination, inside a
 * read-only line edit. While modifiers alone are held, the field shows them live, and on release
 * it returns to the stored combination. event() lets Tab keep its focus role, and SetHotKey keeps
 * the stored code and the text in step.
 */
#include "settings/hotkey_edit.h"

#include "platform/virtual_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

QString modifierText(bool ctrl, bool shift, bool alt)
{
    QString t;
    if (ctrl)
        t += QStringLiteral("Ctrl + ");
    if (shift)
        t += QStringLiteral("Shift + ");
    if (alt)
        t += QStringLiteral("Alt + ");
    return t;
}

bool isModifierKey(int key)
{
    // Meta and AltGr count as modifier keys here, but only Ctrl, Shift and Alt ever appear in the
    // text.
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr;
}

}

THotKey::THotKey(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    // A combination is pressed, not composed: no input method.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    SetHotKey(0);
}

QString THotKey::ShortcutText(uint16_t shortcut)
{
    const QKeyCombination c = KeyCombinationFromShortcut(shortcut);
    // Gives "无" both for 0 and for a code that maps to no Qt key.
    if (shortcut == 0 || c.key() == Qt::Key_unknown)
        return QStringLiteral("无");
    const Qt::KeyboardModifiers m = c.keyboardModifiers();
    // Modifiers always come in the order Ctrl, Shift, Alt; Alt+Ctrl with F1 reads "Ctrl + Alt +
    // F1".
    return modifierText(m & Qt::ControlModifier, m & Qt::ShiftModifier, m & Qt::AltModifier)
           + QKeySequence(c.key()).toString(QKeySequence::NativeText);
}

void THotKey::SetHotKey(uint16_t shortcut)
{
    hotKey_ = shortcut;
    setText(ShortcutText(shortcut));
}

void THotKey::showModifiers(Qt::KeyboardModifiers mods)
{
    // With Ctrl and Shift held it shows "Ctrl + Shift + ", and with none it shows the stored
    // combination.
    if (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
        setText(modifierText(mods & Qt::ControlModifier, mods & Qt::ShiftModifier, mods & Qt::AltModifier));
    else
        setText(ShortcutText(hotKey_));
}

// Tab and Backtab move the focus as in any other field.
bool THotKey::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Only a bare Tab or Shift+Tab qualifies; QWidget::event then moves the focus instead of
        // the field taking the key.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !(k->modifiers() & ~Qt::ShiftModifier))
            return QWidget::event(e);
    }
    return QLineEdit::event(e);
}

void THotKey::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    // Meta is dropped; the keypad flag is added back for the conversion alone.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (isModifierKey(key)) {
        showModifiers(mods);
        return;
    }
    // With a modifier held, Backspace or Delete is instead tried as a combination.
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !mods) {
        SetHotKey(0);
        return;
    }
    const Qt::KeyboardModifiers withPad = mods | (e->modifiers() & Qt::KeypadModifier);
    const uint16_t sc = ShortcutFromKeyCombination(QKeyCombination(withPad, Qt::Key(key)));
    if (sc != 0)
        SetHotKey(sc);
    else
        e->ignore();
}

void THotKey::keyReleaseEvent(QKeyEvent *e)
{
    // Letting go of a modifier alone shows the stored combination again.
    if (isModifierKey(e->key()))
        showModifiers(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
}
