"""Drives the real program's windows on an X display (Xvfb in the tests).

There is no window manager under Xvfb: windows are found by their title,
clicked with xdotool at positions inside them, and closed the way a window
manager closes them, with a WM_DELETE_WINDOW message.
"""
import contextlib
import functools
import os
import subprocess
import sys
import time
import unittest

from Xlib import X, Xatom, display, protocol

from export_rules import first_difference

# Set once by the driving script: where fail() keeps its picture of the
# screen, and the pause after each key that press() types (Wine needs longer).
failure_picture = "end_to_end_failure.png"
step_pause = 0.4

_display = display.Display()
_root = _display.screen().root


def _title(window):
    try:
        name = window.get_full_property(_display.intern_atom("_NET_WM_NAME"), X.AnyPropertyType)
        if name:
            return name.value.decode("utf-8", "replace")
        return window.get_wm_name() or ""
    except Exception:  # the window went away while we looked
        return ""


def _is_viewable(window):
    try:
        return window.get_attributes().map_state == X.IsViewable
    except Exception:
        return False


def shown_windows():
    """Every shown top-level window, titled or not."""
    return [w for w in _root.query_tree().children if _is_viewable(w)]


def visible_titles():
    """The titles of the top-level windows on screen."""
    return [_title(w) for w in _root.query_tree().children if _is_viewable(w) and _title(w)]


def wait_for_window(title, timeout=15.0):
    """The shown top-level window with exactly this title. GTK's message
    boxes carry no window title: wait for those with the title ""."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for window in _root.query_tree().children:
            if _is_viewable(window) and _title(window) == title:
                time.sleep(0.3)  # let it finish drawing and settle its size
                return window
        time.sleep(0.05)
    raise AssertionError(f"no window {title!r}; shown: {visible_titles()}")


def size(window):
    geometry = window.get_geometry()
    return geometry.width, geometry.height


def click(window, x, y):
    """A left click at (x, y) inside the window; negative values count from the right or bottom."""
    width, height = size(window)
    x = x if x >= 0 else width + x
    y = y if y >= 0 else height + y
    subprocess.run(["xdotool", "mousemove", "--window", str(window.id), str(x), str(y), "click", "1"], check=True)
    time.sleep(0.2)


def click_at(x, y):
    """A left click at (x, y) on the screen."""
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)
    time.sleep(0.2)


def drag(window, x0, y0, x1, y1, steps=8):
    """Presses the left button at (x0, y0) inside the window, moves to (x1,
    y1) and releases it there. A list starts a drag only after the mouse has
    moved over the pressed row a few times, so it moves a few pixels
    along that row first, as a hand does."""
    def move(x, y):
        subprocess.run(["xdotool", "mousemove", "--window", str(window.id), str(x), str(y)], check=True)
        time.sleep(0.03)
    move(x0, y0)
    subprocess.run(["xdotool", "mousedown", "1"], check=True)
    for i in range(1, 5):
        move(x0 + 3 * i, y0)
    for i in range(1, steps + 1):
        move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
    time.sleep(0.1)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)
    time.sleep(0.3)


def focus(window):
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)], check=True)
    time.sleep(0.1)


def type_keys(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)
    time.sleep(0.2)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)
    time.sleep(0.2)


def press(window, *keys):
    """There is no window manager: gives the window the focus, then types
    each key, pausing after each."""
    focus(window)
    for key in keys:
        type_keys(key)
        time.sleep(step_pause)


def wait_closed(title, timeout=15.0):
    """Waits until no shown window carries this title; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while title in visible_titles():
        if time.monotonic() > deadline:
            fail("the window %r stayed open" % title)
        time.sleep(0.05)
    time.sleep(step_pause)


def program_environment(home):
    """The environment for the window program: X for the toolkit's key and
    mouse events, no settings daemon, and the save dialog's recent files
    kept in `home`."""
    return dict(os.environ, GDK_BACKEND="x11", GSETTINGS_BACKEND="memory",
                HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))


def check_file(path, expected, what):
    """Fails unless the file at `path` holds exactly the bytes `expected`."""
    if not os.path.exists(path):
        fail("%s: no file at %s; the folder holds %s" % (what, path, os.listdir(os.path.dirname(path))))
    with open(path, "rb") as f:
        got = f.read()
    if got != expected:
        fail("%s: %d bytes, expected %d; first difference at offset %d"
             % (what, len(got), len(expected), first_difference(got, expected)))


def wait_for_end(process, timeout=15, expected=0):
    """Fails unless the program ends within `timeout` seconds with the
    status `expected`: 0 once the sorter window was shown and closed."""
    status = process.wait(timeout=timeout)
    if status != expected:
        fail("the program ended with status %d, expected %d" % (status, expected))


def stop(process):
    """Ends the program if it still runs, as a test's cleanup."""
    if process and process.poll() is None:
        process.terminate()
        process.wait(timeout=10)


def close(window):
    """Asks the window to close, as its close box does."""
    protocols = _display.intern_atom("WM_PROTOCOLS")
    delete = _display.intern_atom("WM_DELETE_WINDOW")
    message = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message)
    _display.flush()
    time.sleep(0.2)


def answer_close_question(answer):
    """Answers the sorter window's question on closing with unexported work.
    Its two buttons share its bottom edge: No left, Yes right."""
    box = wait_for_window("")  # a message box shows its text, not a title
    width, _ = size(box)
    click(box, width // 4 if answer == "No" else 3 * width // 4, -18)
    time.sleep(0.4)


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


def keep_picture(picture=None):
    """Keeps a picture of the screen (in `picture`, or else in
    failure_picture) for a look afterwards."""
    picture = picture or failure_picture
    screenshot(picture)
    print("the screen is in " + os.path.abspath(picture), file=sys.stderr)


def fail(message, picture=None):
    """Reports, keeps a picture of the screen, ends."""
    print("FAIL: " + message, file=sys.stderr)
    keep_picture(picture)
    sys.exit(1)


class WindowTestCase(unittest.TestCase):
    """A test case of drivers written with unittest: a test or subtest that
    fails keeps a picture of the screen (keep_picture) as the failure left
    it, before tearDown closes the windows."""

    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        for name in [n for n in vars(cls) if n.startswith("test")]:
            setattr(cls, name, _keeping_picture(getattr(cls, name)))

    @contextlib.contextmanager
    def subTest(self, msg=None, **params):
        with super().subTest(msg, **params):
            with _picture_on_failure():
                yield


@contextlib.contextmanager
def _picture_on_failure():
    try:
        yield
    except unittest.SkipTest:
        raise
    except BaseException:
        keep_picture()
        raise


def _keeping_picture(test):
    @functools.wraps(test)
    def run(self):
        with _picture_on_failure():
            test(self)
    return run


def selected_text(timeout=2.0):
    """The text of the PRIMARY selection, or None when nobody holds one."""
    window = _root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    target = _display.intern_atom("VELMORIN_SELECTION")
    window.convert_selection(Xatom.PRIMARY, _display.intern_atom("UTF8_STRING"), target, X.CurrentTime)
    _display.flush()
    deadline = time.monotonic() + timeout
    try:
        while time.monotonic() < deadline:
            while _display.pending_events():
                event = _display.next_event()
                if event.type == X.SelectionNotify:
                    if event.property == X.NONE:
                        return None
                    value = window.get_full_property(target, X.AnyPropertyType)
                    return value.value.decode("utf-8", "replace") if value else None
            time.sleep(0.02)
        return None
    finally:
        window.destroy()
        _display.flush()


def message_box_texts(window):
    """The texts of a GTK message box: its labels are selectable, and Tab
    selects the whole text of the label it reaches."""
    texts = []
    focus(window)
    for _ in range(4):
        type_keys("Tab")
        text = selected_text()
        if text and text not in texts:
            texts.append(text)
    return texts
