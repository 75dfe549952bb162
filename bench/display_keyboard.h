// Keys pressed on the display's keyboard through its test extension, with
// no wait after them: the toolkit's own simulator waits a fixed time after
// each event, which would hide what the program takes. X11 only; apart from
// the toolkit's headers, whose names the X headers' macros would clash with.
#pragma once

// Presses and releases the key of a printable ASCII character, or Backspace
// for '\b', and hands the events to the display.
void PressOnDisplay(char key);
