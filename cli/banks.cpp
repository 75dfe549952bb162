#include "banks.h"

#include <algorithm>

#include "pc3_format.h"
#include "pc3_reader.h"
#include "read_report.h"

std::size_t Banks::BankOf(std::size_t object) const {
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), object) - starts.begin()) - 1;
}

bool LoadBank(const std::string& path, int mode, PC3ObjectArray& into, std::ostream& err) {
    return ReadingWorked(path, pc3::ReadPC3File(path, pc3::TypeByteForMode(mode), into), err);
}

bool LoadBanks(Banks& banks, int mode, std::ostream& err) {
    banks.starts = {0};
    for (const std::string& path : banks.paths) {
        if (!LoadBank(path, mode, banks.objects, err)) return false;
        banks.starts.push_back(banks.objects.GetCount());
    }
    return true;
}

const char* KindName(int mode) { return mode == 0 ? "Programs" : "Setups"; }
