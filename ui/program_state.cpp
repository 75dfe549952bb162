#include "program_state.h"

// Constructed in this order, destroyed in the reverse one.
wxString SourceFilePath;
int OperatingMode = 0;
std::vector<std::int32_t> DestinationOrder;
PC3ObjectArray SourceObjects;
int FirstSlotNumber = 0;
