/*
 * Loads the icon bundle from the Windows resource, or decodes it from built-in PNG images.
 */
#include "app_icon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

#ifndef __WXMSW__
#include "icon_data.inc"
#endif

wxIconBundle AppIcon() {
#ifdef __WXMSW__
    return wxIconBundle(wxT("aaaa"), nullptr);
#else
    wxIconBundle bundle;
    for (const auto& image : iconImages) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap::NewFromPNGData(image.bytes, image.size));
        // An image that fails to decode is left out.
        if (icon.IsOk()) bundle.AddIcon(icon);
    }
    return bundle;
#endif
}
