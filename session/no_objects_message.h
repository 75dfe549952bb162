// What the window says about a source file that holds none of the chosen
// kind, so that an empty list is never taken for a failed reading.
#pragma once

#include <string>

#include "kind_counts.h"
#include "object_kind.h"

// "This file holds no Programs. It holds 5 Setups and 1 other record."
// (Setups in place of Programs for Setups). With a file name, the
// name stands in place of "This file".
std::string NoObjectsMessage(pc3::ObjectKind kind, const pc3::KindCounts& counts, const std::string& fileName = {});
