// Keys that only modify others: pressed alone they do nothing yet.
#pragma once

#include <wx/defs.h>

namespace ui {

inline bool IsModifierKey(int keyCode) {
    return keyCode == WXK_SHIFT || keyCode == WXK_CONTROL || keyCode == WXK_ALT || keyCode == WXK_WINDOWS_LEFT ||
           keyCode == WXK_WINDOWS_RIGHT;
}

}  // namespace ui
