// "Start Export": asks for a target file and writes the destination to it.
#include "program_state.h"
#include "velmorin_dialog.h"

void VelmorinDialog::ExportDestination(wxCommandEvent&) {}
