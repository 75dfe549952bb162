// The seven buttons that compose the destination list.
#include <wx/listctrl.h>

#include "program_state.h"
#include "velmorin_dialog.h"

void VelmorinDialog::OnCopyClick(wxCommandEvent&) {}
void VelmorinDialog::OnCopyAllClick(wxCommandEvent&) {}
void VelmorinDialog::OnUpClick(wxCommandEvent&) {}
void VelmorinDialog::OnDownClick(wxCommandEvent&) {}
void VelmorinDialog::OnRemoveClick(wxCommandEvent&) {}
void VelmorinDialog::OnInsertBlankClick(wxCommandEvent&) {}
void VelmorinDialog::OnSortAlphaClick(wxCommandEvent&) {}
void VelmorinDialog::AppendToDestination(std::int32_t) {}
void VelmorinDialog::RefreshDestinationRow(std::int32_t) {}
void VelmorinDialog::SwapDestinationRows(std::int32_t, std::int32_t) {}
