// Requests to the X display on a connection of their own, as another program
// on the display makes them: usable from any thread, so that a test can act
// on a window while the window's own thread is busy.
#pragma once

#include <memory>

namespace x_requests {

// A screen area: left, top, width, height.
struct Area {
    int x, y, width, height;
};

// The X window of a top-level window of the toolkit (its GtkWidget*).
unsigned long WindowOf(void* widget);

class Connection {
public:
    Connection();  // to the display in DISPLAY
    ~Connection();
    bool Open() const;

    // Covers `area` with a window of its own and takes it away again, so that
    // what lay beneath must be drawn anew.
    void Uncover(const Area& area);
    // A key pressed and let go on the keyboard (a Latin-1 character).
    void PressKey(char key);
    // What a window manager sends when the user closes `window`.
    void AskToClose(unsigned long window);

private:
    struct Display;
    Display* display;
};

}  // namespace x_requests
