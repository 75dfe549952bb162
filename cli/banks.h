// The banks a command reads whole: the objects of the chosen kind of
// several banks, one after another in one array, and where each begins.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "pc3_object.h"

struct Banks {
    std::vector<std::string> paths;
    std::vector<std::size_t> starts;  // one per bank, and the total at the end
    PC3ObjectArray objects;

    std::size_t Count(std::size_t bank) const { return starts[bank + 1] - starts[bank]; }
    // The bank that holds an object (by its index in `objects`).
    std::size_t BankOf(std::size_t object) const;
};

// Appends the objects of one bank, in mode 0 (Programs) or 1 (Setups), to
// `into`; false, after saying why, when it cannot be read at all. Damage
// is a warning.
bool LoadBank(const std::string& path, int mode, PC3ObjectArray& into, std::ostream& err);

// Reads every bank of `banks.paths` as LoadBank does; false when one
// cannot be read at all.
bool LoadBanks(Banks& banks, int mode, std::ostream& err);

// The kind's name as a count goes with it: "Programs" or "Setups".
const char* KindName(int mode);
