/*
 * Loads a command's banks one after another into one SourceBanks, stopping at the first that
 * cannot be read.
 */
#include "banks.h"

#include "read_report.h"

bool LoadBanks(SourceBanks& banks, const std::vector<std::string>& paths, std::ostream& err) {
    for (const std::string& path : paths)
        if (!ReadingWorked(path, banks.Add(path, false).report, err)) return false;
    return true;
}

const char* KindName(int mode) { return mode == 0 ? "Programs" : "Setups"; }
