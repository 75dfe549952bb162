// The state the whole window program shares: one instance each, made before
// start-up runs and kept until the program ends.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "pc3_object.h"

extern wxString SourceFilePath;                 // the source PC3 file
extern int OperatingMode;                       // 0 Programs, 1 Setups
extern std::vector<std::int32_t> DestinationOrder;  // per destination row: a source index or BlankSlot
extern PC3ObjectArray SourceObjects;            // the objects of the chosen kind, in file order
extern int FirstSlotNumber;                     // the number of destination row 0
