/*
 * Fakes one keystroke with XTest on the connection GDK already holds.
 */
#include "display_keyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

void PressOnDisplay(char key) {
    Display* display = gdk_x11_get_default_xdisplay();
    // Printable ASCII keysyms equal their character codes; Backspace's does not.
    const KeyCode code = XKeysymToKeycode(display, key == '\b' ? XK_BackSpace : static_cast<KeySym>(key));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}
