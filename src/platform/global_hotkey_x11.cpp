/*
 * Global hotkeys on X11: each combination is grabbed on the root window with XGrabKey, and Qt's
 * native xcb event stream is watched for its key presses. Every registration grabs the key four
 * times, with and without NumLock's modifier bit and with and without LockMask, so a press arrives
 * whatever the locks; the filter then masks the event state down to Shift, Ctrl and Alt before
 * comparing. XErrorTrap turns a refused grab into a failed registration. Without an X11 display,
 * dpy stays null, Register returns 0 and the other calls do nothing.
 */
#include "platform/global_hotkey.h"

#include "platform/virtual_keys.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>

#include "platform/x11_display.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

// The X keysym of a Qt key; 0 when there is none here.
KeySym keysymOf(Qt::Key key, bool keypad)
{
    // Keypad keys are tried first so keypad digits and operators get their XK_KP_ keysyms; any
    // other keypad key falls through to the ordinary table.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return XK_KP_0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk: return XK_KP_Multiply;
        case Qt::Key_Plus: return XK_KP_Add;
        case Qt::Key_Minus: return XK_KP_Subtract;
        case Qt::Key_Period: return XK_KP_Decimal;
        case Qt::Key_Slash: return XK_KP_Divide;
        default: break;
        }
    }
    // Letters, digits and the punctuation of the table carry their Latin-1 code.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
        (key >= Qt::Key_Space && key <= Qt::Key_QuoteLeft))
        return KeySym(key);
    // F1 to F24 are consecutive both in Qt and in the keysyms, so an offset maps them.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return XK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Tab: return XK_Tab;
    case Qt::Key_Clear: return XK_Clear;
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Pause: return XK_Pause;
    case Qt::Key_CapsLock: return XK_Caps_Lock;
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_PageUp: return XK_Prior;
    case Qt::Key_PageDown: return XK_Next;
    case Qt::Key_End: return XK_End;
    case Qt::Key_Home: return XK_Home;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_Print: return XK_Print;
    case Qt::Key_Insert: return XK_Insert;
    case Qt::Key_Delete: return XK_Delete;
    case Qt::Key_Help: return XK_Help;
    case Qt::Key_NumLock: return XK_Num_Lock;
    case Qt::Key_ScrollLock: return XK_Scroll_Lock;
    // A key with no keysym here makes Register return 0.
    default: return 0;
    }
}

// The modifier bit NumLock sets on this keyboard (Mod2 on most).
unsigned numLockMask(Display *dpy)
{
    // Scans the eight modifier rows for NumLock's keycode; the row index is the bit: found in row
    // 4, the mask is 1 << 4, which is Mod2Mask. Without a NumLock keycode or a map, Mod2Mask is
    // assumed.
    unsigned mask = 0;
    XModifierKeymap *map = XGetModifierMapping(dpy);
    if (!map)
        return Mod2Mask;
    const KeyCode numLock = XKeysymToKeycode(dpy, XK_Num_Lock);
    for (int mod = 0; mod < 8 && numLock; ++mod)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[mod * map->max_keypermod + k] == numLock)
                mask = 1u << mod;
    XFreeModifiermap(map);
    return mask ? mask : Mod2Mask;
}

// Catches the X errors of the requests made while it lives: a grab another client
// holds answers BadAccess, which must make the registration fail instead of ending
// the program through the default handler.
class XErrorTrap {
public:
    explicit XErrorTrap(Display *dpy) : dpy_(dpy)
    {
        // Syncing first lets errors of earlier requests reach the previous handler instead of this
        // trap.
        XSync(dpy_, False);
        failed_ = false;
        previous_ = XSetErrorHandler(&XErrorTrap::onError);
    }
    ~XErrorTrap() { XSetErrorHandler(previous_); }
    XErrorTrap(const XErrorTrap &) = delete;
    XErrorTrap &operator=(const XErrorTrap &) = delete;
    bool failed()
    {
        // Syncing makes the server answer every request made so far, so their errors have reached
        // onError before failed_ is read.
        XSync(dpy_, False);
        return failed_;
    }

private:
    // Xlib's handler gets no user data, so the flag is static and shared by every trap; returning
    // ignores the error.
    static int onError(Display *, XErrorEvent *) { failed_ = true; return 0; }
    static inline bool failed_ = false;
    Display *dpy_;
    int (*previous_)(Display *, XErrorEvent *);
};

struct Grab { KeyCode keycode = 0; unsigned modifiers = 0; };

}

struct GlobalHotKeys::Impl : QAbstractNativeEventFilter {
    GlobalHotKeys *owner = nullptr;
    Display *dpy = nullptr;
    Window root = 0;
    // The four lock combinations: none, NumLock, CapsLock and both; each grab is made once with
    // each.
    unsigned lockMasks[4] = {};
    QHash<int, Grab> grabs;
    // Ids start at 1 and are never reused, since 0 means failure to callers.
    int nextId = 1;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto *ev = static_cast<xcb_generic_event_t *>(message);
        // The top bit only marks an event sent with SendEvent, so it is cleared before comparing
        // the type.
        if ((ev->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        auto *key = static_cast<xcb_key_press_event_t *>(message);
        // Dropping the lock bits matches the press to its grab: Ctrl with NumLock on gives
        // ControlMask | Mod2Mask, which becomes ControlMask.
        const unsigned state = key->state & (ShiftMask | ControlMask | Mod1Mask);
        for (auto it = grabs.cbegin(); it != grabs.cend(); ++it)
            if (it->keycode == key->detail && it->modifiers == state) {
                emit owner->pressed(it.key());
                // Returning true consumes the press, so Qt does not process it further.
                return true;
            }
        return false;
    }

    void ungrab(const Grab &g)
    {
        for (unsigned lock : lockMasks)
            XUngrabKey(dpy, g.keycode, g.modifiers | lock, root);
        // Syncing makes the ungrabs take effect, and any error they raise reaches the trap of a
        // caller that holds one.
        XSync(dpy, False);
    }
};

GlobalHotKeys::GlobalHotKeys(QObject *parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->owner = this;
    d->dpy = X11Display();
    if (!d->dpy)
        return;
    d->root = DefaultRootWindow(d->dpy);
    const unsigned numLock = numLockMask(d->dpy);
    d->lockMasks[0] = 0;
    d->lockMasks[1] = numLock;
    d->lockMasks[2] = LockMask;
    d->lockMasks[3] = numLock | LockMask;
    // The filter is installed only with a display, and the destructor removes it on the same
    // condition.
    qApp->installNativeEventFilter(d.get());
}

GlobalHotKeys::~GlobalHotKeys()
{
    if (!d->dpy)
        return;
    // Grabs are released before the filter goes, while the object can still see their presses.
    for (const Grab &g : std::as_const(d->grabs))
        d->ungrab(g);
    qApp->removeNativeEventFilter(d.get());
}

int GlobalHotKeys::Register(uint16_t shortcut)
{
    if (!d->dpy)
        return 0;
    const QKeyCombination combination = KeyCombinationFromShortcut(shortcut);
    const KeySym sym = keysymOf(combination.key(),
                                combination.keyboardModifiers().testFlag(Qt::KeypadModifier));
    // A key with no keysym, or one this keyboard has no keycode for, cannot be grabbed.
    const KeyCode keycode = sym ? XKeysymToKeycode(d->dpy, sym) : 0;
    if (!keycode)
        return 0;
    Grab g;
    g.keycode = keycode;
    // The short-cut bits become X modifier masks, Alt as Mod1.
    if (shortcut & kShortcutShift)
        g.modifiers |= ShiftMask;
    if (shortcut & kShortcutCtrl)
        g.modifiers |= ControlMask;
    if (shortcut & kShortcutAlt)
        g.modifiers |= Mod1Mask;
    // A combination already held here is refused instead of being given a second id.
    for (const Grab &other : std::as_const(d->grabs))
        if (other.keycode == g.keycode && other.modifiers == g.modifiers)
            return 0;
    bool failed = false;
    {
        // The trap's scope ends before the next trap is made, so the error handler it replaced is
        // back in place first.
        XErrorTrap trap(d->dpy);
        for (unsigned lock : d->lockMasks)
            XGrabKey(d->dpy, g.keycode, g.modifiers | lock, d->root, True, GrabModeAsync,
                     GrabModeAsync);
        failed = trap.failed();
    }
    if (failed) {
        // Part of the set may have been granted; give all of it back.
        XErrorTrap trap(d->dpy);
        // This trap also catches any error the ungrabs raise.
        d->ungrab(g);
        return 0;
    }
    const int id = d->nextId++;
    d->grabs.insert(id, g);
    return id;
}

void GlobalHotKeys::Unregister(int id)
{
    const auto it = d->grabs.find(id);
    if (it == d->grabs.end())
        return;
    const Grab g = *it;
    // The entry is gone before the ungrab, so a failed ungrab still leaves the id unregistered.
    d->grabs.erase(it);
    XErrorTrap trap(d->dpy);
    d->ungrab(g);
}

int GlobalHotKeys::Change(int id, uint16_t shortcut)
{
    // The old combination is released first, so changing to the same combination is not refused as
    // a duplicate; if the new one fails, the old one stays released and 0 is returned.
    Unregister(id);
    return Register(shortcut);
}
