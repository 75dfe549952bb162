#include "program_state.h"

#include "source_banks.h"

// Constructed in this order, destroyed in the reverse one.
wxString SourceFilePath;
int OperatingMode = 0;
SlotOrder DestinationOrder;
PC3ObjectArray SourceObjects;
int FirstSlotNumber = 0;
SourceBanks SourceFiles;
