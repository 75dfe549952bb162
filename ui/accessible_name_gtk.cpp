/*
 * Stores the name on the ATK object of the control's GTK widget, or nothing without a widget.
 */
#include "accessible_name.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace ui {

void SetAccessibleName(wxWindow& control, const wxString& name) {
    GtkWidget* widget = control.GetConnectWidget();
    if (widget == nullptr) return;
    atk_object_set_name(gtk_widget_get_accessible(widget), name.utf8_str());
}

}  // namespace ui
