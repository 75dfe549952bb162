// diff: which object of OLD each object of NEW is.
#include "bank_diff.h"
#include "banks.h"
#include "commands.h"
#include "name_text.h"
#include "read_report.h"

namespace cli {

namespace {

int Diff(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const pc3::ObjectKind kind = KindOf(line);
    // Exit status 1 says that the banks differ, so a file that cannot be
    // read at all is a usage error here.
    session::SourceBanks oldBank(kind), newBank(kind);
    platform::MaybeFailure failure = LoadBanks(oldBank, {InputPath(line.parameters[0])}, err);
    if (!failure) failure = LoadBanks(newBank, {InputPath(line.parameters[1])}, err);
    if (failure) {
        PrintFailure(err, *failure);
        return ExitUsage;
    }
    const pc3::PC3ObjectArray& oldObjects = oldBank.Objects();
    const pc3::PC3ObjectArray& newObjects = newBank.Objects();
    const std::vector<DiffLine> lines = MatchObjects(oldObjects, newObjects);
    PrintDiff(out, lines, oldObjects, newObjects, line.Has("csv"), NameFormOf(line));
    return Unchanged(lines, oldObjects, newObjects) ? ExitSuccess : ExitFailed;
}

}  // namespace

const Command DiffCommand{
    "diff",
    "tells which object of OLD each Program (or Setup) of NEW is, by\n"
    "their bytes from offset 8 on: one line per object of NEW with its\n"
    "position and number, then the position and number in OLD (- - for\n"
    "none), then the name; then a line for each object of OLD left over.\n"
    "--csv prints CSV with a header line. Exits with 0 when NEW holds\n"
    "the same objects in the same order with the same numbers, else 1.\n",
    {{"setups", nullptr, nullptr}, {"csv", nullptr, nullptr}, RawNamesOption},
    {{"OLD", false}, {"NEW", false}},
    false,
    Diff,
};

}  // namespace cli
