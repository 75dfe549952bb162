#include "file_dialogs.h"

wxString OpenPC3Wildcard() { return wxT("*.PC3"); }

wxString SavePC3Wildcard() { return wxT("*.PC3"); }
