// The file types the program's open and save dialogs offer.
#pragma once

#include <wx/string.h>

// For the dialogs that choose PC3 files to open.
wxString OpenPC3Wildcard();

// For the dialog that chooses the file an export writes.
wxString SavePC3Wildcard();
