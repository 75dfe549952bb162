#!/usr/bin/env python3
"""Both lists of the sorter window as a screen reader finds them, through
AT-SPI, under X and a session bus of their own.

Starts the real program on the example bank and reads the accessibility
tree as an assistive technology does: each list a table named by its label,
one row per object, cells with the number and name shown, the source's
"used" column, the destination's "blank slot" and "kept" column; the selected rows; the
keyboard's row as the focused cell, and the focus events sent while
arrowing, and those of the cell that loses it; the cells by child index as
by row and column, and the selection by child index. After Copy, Insert
blank, Remove, Undo and a drop, what it reads is the list the window now
shows. With Ctrl+2 the Setups' lists are the ones shown, and rows placed at
their own numbers read "kept" until they move off them. The filter's bar:
the "Filter" field, the count ("2 of 9") as each key is typed, "Unused only"
and "Favourites only" by name and state, clicked; after Ctrl+D and Ctrl+T
the star's column reads "Favourite" and its cell "favourite" (empty for
the other rows), and the "Tags" column the row's tags.

usage: screen_reader_test.py VELMORIN PC3GEN  (run inside dbus-run-session, as own_display.py does)
"""
import os
import struct
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib

import xdriver
from export_rules import SETUP, name_of, program_records, records_of_kind
from xdriver import fail, press

SORTER = "Quorvan's Velmorin - Program Mode"
SETUPS = "Quorvan's Velmorin - Setup Mode"
xdriver.failure_picture = "screen_reader_test_failure.png"

# Where the rows are inside the sorter window (see editing_end_to_end.py).
FIRST_ROW_Y = 68
ROW_HEIGHT = 23
SOURCE_X = 100
DESTINATION_X = 500
BELOW_THE_ROWS_Y = 400


def row_y(row):
    return FIRST_ROW_Y + row * ROW_HEIGHT


def take_events():
    """Hands the events the program sent so far to the listeners."""
    while GLib.MainContext.default().iteration(False):
        pass


def showing(o):
    return o is not None and o.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name, timeout=15.0):
    """The first object on screen below `root` with this role and name (each
    kind has lists of its own, one kind's shown at a time); the program's
    accessible objects appear once it has registered."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = pyatspi.findDescendant(root, lambda o: showing(o) and o.getRole() == role and o.name == name)
        if found:
            return found
        time.sleep(0.2)
    fail("no object of role %s named %r" % (role, name))


FOCUS_EVENT = "object:state-changed:focused"


def wait_registered(event, timeout=15.0):
    """Waits until the accessibility registry lists a listener for `event`:
    registering is sent without waiting for the registry's answer."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    deadline = time.monotonic() + timeout
    try:
        while time.monotonic() < deadline:
            take_events()
            listed = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                                   "GetRegisteredEvents", None, GLib.VariantType("(a(ss))"),
                                   Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
            # Listed in the bus's spelling: "Object:StateChanged:Focused".
            if any(name.lower() == event.replace("-", "") for _, name in listed):
                return
            time.sleep(0.1)
    finally:
        bus.close_sync(None)
    fail("the registry never listed a listener for %s" % event)


def program(timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "velmorin":
                return app
        time.sleep(0.2)
    fail("the program never reached the accessibility bus")


CONTROLS = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
            pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_LABEL)


def check_named(root, title, controls):
    """The window of this title has a name and shows exactly these named
    controls, in this order, and none without a name."""
    frame = find(root, pyatspi.ROLE_FRAME, title)

    def names():
        return [o.name for o in pyatspi.findAllDescendants(frame, lambda o: showing(o) and o.getRole() in CONTROLS)]

    check("the controls of %r" % title, names, controls)


def count_text(root):
    """The filter's count of rows shown, the label read after the field."""
    labels = pyatspi.findAllDescendants(root, lambda o: showing(o) and o.getRole() == pyatspi.ROLE_LABEL
                                        and " of " in o.name)
    return labels[0].name if len(labels) == 1 else [o.name for o in labels]


def middle(accessible):
    """The screen point at the middle of an object."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def rows_in_state(table, state):
    t = table.queryTable()
    return [r for r in range(t.nRows) if t.getAccessibleAt(r, 0).getState().contains(state)]


def read_rows(table):
    """Every row's cells as a screen reader reads them."""
    t = table.queryTable()
    return [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]


def read_children(table):
    """The same cells by child index, row after row, each with the row and
    column the table gives for its index, and the index it gives back."""
    t = table.queryTable()
    cells = []
    for i in range(table.childCount):
        row, column = t.getRowAtIndex(i), t.getColumnAtIndex(i)
        cells.append((table.getChildAtIndex(i).name, row, column, t.getIndexAt(row, column)))
    return cells


def children_expected(table):
    t = table.queryTable()
    return [(name, r, c, r * t.nColumns + c) for r, row in enumerate(read_rows(table)) for c, name in enumerate(row)]


def selected_children(table):
    """The child indexes the Selection interface says are selected."""
    selection = table.querySelection()
    return [i for i in range(table.childCount) if selection.isChildSelected(i)]


def check(what, read, expected, timeout=10.0):
    """Fails unless `read()` gives `expected` within `timeout` seconds: the
    program answers each event in its own time."""
    deadline = time.monotonic() + timeout
    while True:
        take_events()
        got = read()
        if got == expected:
            return
        if time.monotonic() > deadline:
            fail("%s: read %r, expected %r" % (what, got, expected))
        time.sleep(0.1)


class Window:
    """What the window must show, kept beside it: the source rows and the
    destination's entries (source rows, or None for a blank slot)."""

    def __init__(self, records):
        self.source = [(str(struct.unpack(">i", r[4:8])[0]), name_of(r).decode("latin-1")) for r in records]
        self.entries = []
        self.marks = {}

    def source_rows(self):
        """With "★" and "Tags" once an object has a mark (`marks`: source
        row to what its two cells read)."""
        return [[number, name, *(list(self.marks.get(row, ("", ""))) if self.marks else []),
                 "used" if row in self.entries else ""]
                for row, (number, name) in enumerate(self.source)]

    def destination_rows(self):
        return [[str(slot + 1), "blank slot" if entry is None else self.source[entry][1],
                 "kept" if entry is not None and self.source[entry][0] == str(slot + 1) else ""]
                for slot, entry in enumerate(self.entries)]


def main():
    velmorin, bank_builder = (os.path.abspath(path) for path in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="velmorin-screen-reader-") as work:
        bank = os.path.join(work, "SOURCE.PC3")
        subprocess.run([bank_builder, "example", bank], check=True)
        with open(bank, "rb") as f:
            records = f.read()
            shown = Window(program_records(records))
            shown_setups = Window(records_of_kind(records, SETUP))

        # The listener is known to the registry before the program starts,
        # so the program sends the focus events from its first moment: a
        # listener registered just before a click may miss the first one.
        focus_events = []  # the rows whose cell took the keyboard
        lost_events = []   # the rows whose cell lost it

        def on_focus(event):
            if event.source.getRole() == pyatspi.ROLE_TABLE_CELL:
                (focus_events if event.detail1 == 1 else lost_events).append(event.source.getIndexInParent() // 3)

        pyatspi.Registry.registerEventListener(on_focus, FOCUS_EVENT)
        wait_registered(FOCUS_EVENT)

        environment = dict(xdriver.program_environment(work), NO_AT_BRIDGE="0")
        app = subprocess.Popen([velmorin, bank], env=environment, cwd=work)
        try:
            chooser = xdriver.wait_for_window("Quorvan's Velmorin")
            root = program()
            check_named(root, "Quorvan's Velmorin", ["Please choose operating mode", "Programs", "Setups"])
            press(chooser, "space")  # "Programs"
            sorter = xdriver.wait_for_window(SORTER)
            check_named(root, SORTER, ["Source", "Destination", "Source", "Copy", "Copy All", "Up", "Down", "Remove",
                                       "Insert blank", "Sort Alpha", "Destination", "Start Export", "Programs",
                                       "Setups"])
            source = find(root, pyatspi.ROLE_TABLE, "Source")
            destination = find(root, pyatspi.ROLE_TABLE, "Destination")
            button = {name: find(root, pyatspi.ROLE_PUSH_BUTTON, name)
                      for name in ("Copy", "Insert blank", "Remove")}

            def check_lists(after):
                check("destination rows " + after, lambda: read_rows(destination), shown.destination_rows())
                check("source rows " + after, lambda: read_rows(source), shown.source_rows())
                check("destination children " + after, lambda: destination.childCount, 3 * len(shown.entries))
                for name, table in (("source", source), ("destination", destination)):
                    check(name + " cells by child index " + after, lambda: read_children(table),
                          children_expected(table))

            check("source headings", lambda: [source.queryTable().getColumnDescription(c) for c in range(3)],
                  ["#", "Name", "In new bank"])
            check_lists("at opening")
            if len(shown.source) < 6:
                fail("the example bank holds too few Programs")

            # Arrowing: each new row of the keyboard becomes the focused
            # cell, and says so with the events a screen reader speaks.
            # The list took the keyboard at opening with row 0 current: the
            # keyboard's row moves away first, so that the click moves it back.
            xdriver.click(sorter, SOURCE_X, row_y(1))
            check("focused source row before the click", lambda: rows_in_state(source, pyatspi.STATE_FOCUSED), [1])
            take_events()
            focus_events.clear()
            lost_events.clear()
            xdriver.click(sorter, SOURCE_X, row_y(0))
            check("focus event on a click", lambda: focus_events, [0])
            press(sorter, "Down", "Down", "Down")
            check("focus events while arrowing", lambda: focus_events, [0, 1, 2, 3])
            check("the cells that lost the keyboard on the click and while arrowing", lambda: lost_events, [1, 0, 1, 2])
            check("focused source row", lambda: rows_in_state(source, pyatspi.STATE_FOCUSED), [3])

            # Selection, with Shift and with a Ctrl click.
            press(sorter, "shift+Down")
            subprocess.run(["xdotool", "keydown", "ctrl"], check=True)
            xdriver.click(sorter, SOURCE_X, row_y(1))
            subprocess.run(["xdotool", "keyup", "ctrl"], check=True)
            check("selected source rows", lambda: list(source.queryTable().getSelectedRows()), [1, 3, 4])
            check("source cells in the selected state", lambda: rows_in_state(source, pyatspi.STATE_SELECTED), [1, 3, 4])
            check("source children selected", lambda: selected_children(source),
                  [row * 3 + column for row in (1, 3, 4) for column in range(3)])

            button["Copy"].queryAction().doAction(0)
            shown.entries = [1, 3, 4]
            check_lists("after Copy")

            button["Insert blank"].queryAction().doAction(0)  # nothing selected: at the end
            shown.entries.append(None)
            check_lists("after Insert blank")

            xdriver.click(sorter, DESTINATION_X, row_y(0))
            check("selected destination rows", lambda: list(destination.queryTable().getSelectedRows()), [0])
            button["Remove"].queryAction().doAction(0)
            shown.entries = [3, 4, None]
            check_lists("after Remove")

            press(sorter, "ctrl+z")
            shown.entries = [1, 3, 4, None]
            check_lists("after Undo")

            # Source row 5, pressed and so selected alone, dropped below the
            # destination's rows.
            xdriver.drag(sorter, SOURCE_X, row_y(5), DESTINATION_X, BELOW_THE_ROWS_Y)
            shown.entries.append(5)
            check_lists("after a drop")

            # Tab leaves the source for the destination, whose keyboard row
            # is then the focused cell.
            xdriver.click(sorter, SOURCE_X, row_y(0))
            press(sorter, "Tab")
            check("the destination list focused after Tab",
                  lambda: destination.getState().contains(pyatspi.STATE_FOCUSED), True)
            check("destination headings", lambda: [destination.queryTable().getColumnDescription(c) for c in range(3)],
                  ["#", "Name", "Kept"])

            # The Setups: tables of their own take the Programs' place.
            press(sorter, "ctrl+2")
            sorter = xdriver.wait_for_window(SETUPS)
            source = find(root, pyatspi.ROLE_TABLE, "Source")
            destination = find(root, pyatspi.ROLE_TABLE, "Destination")
            programs, shown = shown, shown_setups
            check_lists("of the Setups")
            xdriver.click(sorter, SOURCE_X, row_y(0))
            press(sorter, "shift+End", "ctrl+k")  # every Setup, each at the row of its number
            shown.entries = [0, 1, 2]
            check_lists("after Place at own numbers")
            if [row[2] for row in read_rows(destination)] != ["kept"] * 3:
                fail("the example's Setups, numbered 1 to 3, are not all read as kept")
            xdriver.click(sorter, DESTINATION_X, row_y(0))
            press(sorter, "Insert")  # a blank before them: each moves off its number
            shown.entries = [None, 0, 1, 2]
            check_lists("after a blank before the kept rows")

            # Ctrl+F: the filter's field reads as "Filter", and the count of
            # rows shown is a text a reader can read.
            press(sorter, "ctrl+f")
            field = find(root, pyatspi.ROLE_TEXT, "Filter")
            check("the filter's field focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED), True)
            xdriver.type_text("zzzz")
            check("the count of rows shown",
                  lambda: bool(pyatspi.findDescendant(root, lambda o: o is not None and o.getRole() == pyatspi.ROLE_LABEL
                                                      and o.name == "0 of %d" % len(shown.source))), True)
            check("source rows while nothing passes the filter", lambda: read_rows(source), [])
            press(sorter, "Escape", "Escape")  # cleared, then hidden

            # The Programs' filter: the count follows each key typed, and
            # the boxes read by name and by state.
            press(sorter, "ctrl+1")
            sorter = xdriver.wait_for_window(SORTER)
            source = find(root, pyatspi.ROLE_TABLE, "Source")
            shown = programs
            press(sorter, "ctrl+f")
            field = find(root, pyatspi.ROLE_TEXT, "Filter")
            check("the filter's field focused again", lambda: field.getState().contains(pyatspi.STATE_FOCUSED), True)
            boxes = {name: find(root, pyatspi.ROLE_CHECK_BOX, name) for name in ("Unused only", "Favourites only")}

            def checked():
                return {name: box.getState().contains(pyatspi.STATE_CHECKED) for name, box in boxes.items()}

            check("the boxes' states at first", checked, {"Unused only": False, "Favourites only": False})
            for typed in ("s", "ss"):
                xdriver.type_text("s")
                passing = [row for row in shown.source_rows() if typed in row[1].lower()]
                check("the count after typing %r" % typed, lambda: count_text(root), "%d of %d" % (len(passing), len(shown.source)))
                check("source rows after typing %r" % typed, lambda: read_rows(source), passing)
            xdriver.click_at(*middle(boxes["Unused only"]))
            check("the boxes' states after a click on Unused only", checked, {"Unused only": True, "Favourites only": False})
            passing = [row for row in shown.source_rows() if "ss" in row[1].lower() and row[2] != "used"]
            check("the count of unused rows", lambda: count_text(root), "%d of %d" % (len(passing), len(shown.source)))
            xdriver.click_at(*middle(boxes["Unused only"]))
            check("the boxes' states after a second click", checked, {"Unused only": False, "Favourites only": False})
            xdriver.click_at(*middle(field))  # Esc clears the field, then hides the bar, from the field alone
            press(sorter, "Escape", "Escape")
            check("the filter hidden", lambda: showing(field), False)

            # Ctrl+D and Ctrl+T on the first row: the star's column and the
            # tags' column, read as words.
            xdriver.click(sorter, SOURCE_X, row_y(0))
            press(sorter, "ctrl+d")
            headings = ["#", "Name", "Favourite", "Tags", "In new bank"]
            check("source headings with marks",
                  lambda: [source.queryTable().getColumnDescription(c) for c in range(source.queryTable().nColumns)],
                  headings)
            shown.marks = {0: ("favourite", "")}
            check("source rows after Ctrl+D", lambda: read_rows(source), shown.source_rows())
            press(sorter, "ctrl+t")
            tags = xdriver.wait_for_window("Tags")
            xdriver.focus(tags)
            xdriver.type_text("warm pad")
            xdriver.type_keys("Return")
            xdriver.wait_closed("Tags")
            shown.marks = {0: ("favourite", "pad warm")}
            check("source rows after Ctrl+T", lambda: read_rows(source), shown.source_rows())

            # "Favourites only" shows the favourite alone.
            press(sorter, "ctrl+f")
            xdriver.click_at(*middle(boxes["Favourites only"]))
            check("the boxes' states after a click on Favourites only", checked,
                  {"Unused only": False, "Favourites only": True})
            check("the count of favourites", lambda: count_text(root), "1 of %d" % len(shown.source))
            check("source rows of the favourites", lambda: read_rows(source), shown.source_rows()[:1])
        finally:
            xdriver.stop(app)
    print("ok: both lists read as tables, their rows, words, selection and focus as the window shows them;"
          " the filter's field, count and boxes; the favourite and tags columns")
    return 0


if __name__ == "__main__":
    sys.exit(main())
