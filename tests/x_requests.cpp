/*
 * Opens a separate link to the X server for each Connection and sends requests over it. Xlib may
 * hold requests in a buffer, so each sending method ends with XSync, which returns once the server
 * has processed them. Open() must be true first, as those methods use the display pointer
 * unchecked.
 */
#include "x_requests.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace x_requests {

struct Connection::Display {
    ::Display* x;
};

unsigned long WindowOf(void* widget) {
    return GDK_WINDOW_XID(gtk_widget_get_window(static_cast<GtkWidget*>(widget)));
}

Connection::Connection() : display(new Display{XOpenDisplay(nullptr)}) {}

Connection::~Connection() {
    if (display->x) XCloseDisplay(display->x);
    delete display;
}

bool Connection::Open() const { return display->x != nullptr; }

void Connection::Uncover(const Area& area) {
    ::Display* x = display->x;
    XSetWindowAttributes attributes{};
    // Keeps the window manager from redirecting the map, so the cover lands exactly on the area,
    // without a frame.
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(x, DefaultScreen(x));
    const Window cover = XCreateWindow(x, DefaultRootWindow(x), area.x, area.y, static_cast<unsigned>(area.width),
                                       static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(x, cover);
    XSync(x, False);
    XDestroyWindow(x, cover);
    XSync(x, False);
}

void Connection::PressKey(char key) {
    ::Display* x = display->x;
    // Latin-1 keysyms equal their character codes; unsigned char keeps 0xE9 as 0xE9 where a signed
    // char would turn negative.
    const KeyCode code = XKeysymToKeycode(x, static_cast<KeySym>(static_cast<unsigned char>(key)));
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    XSync(x, False);
}

void Connection::AskToClose(unsigned long window) {
    ::Display* x = display->x;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the server delivers the message to the client that created the
    // window.
    XSendEvent(x, window, False, NoEventMask, &message);
    XSync(x, False);
}

}  // namespace x_requests
