// What the window says about a source file that holds none of the chosen
// kind, so that an empty list is never taken for a failed reading.
#pragma once

#include <string>

#include "kind_counts.h"

// "This file holds no Programs. It holds 5 Setups and 1 other record."
// (Setups in place of Programs for any mode but 0). With a file name, the
// name stands in place of "This file".
std::string NoObjectsMessage(int operatingMode, const pc3::KindCounts& counts, const std::string& fileName = {});
