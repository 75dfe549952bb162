#include "banks.h"

#include "read_report.h"

bool LoadBanks(SourceBanks& banks, const std::vector<std::string>& paths, std::ostream& err) {
    for (const std::string& path : paths)
        if (!ReadingWorked(path, banks.Add(path, false).report, err)) return false;
    return true;
}

pc3::ObjectKind KindOf(const CommandLine& line) {
    return line.Has("setups") ? pc3::ObjectKind::Setups : pc3::ObjectKind::Programs;
}
