// The program's icon, named "aaaa": the Windows icon resource, or elsewhere
// the same picture built into the program.
#pragma once

#include <wx/iconbndl.h>

// Needs the PNG image handler registered (the start-up registers them all).
wxIconBundle AppIcon();
