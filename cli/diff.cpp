// diff: which object of OLD each object of NEW is.
#include "bank_diff.h"
#include "banks.h"
#include "commands.h"
#include "name_text.h"
#include "read_report.h"

namespace cli {

namespace {

// Reads OLD and then NEW, matches their objects, and turns the result into the exit status.
// Nothing goes to `out` until both banks have been read, so a failed read leaves no half
// comparison behind.
int Diff(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const bool both = line.Has("both");
    // Exit status 1 says that the banks differ, so a file that cannot be
    // read at all is a usage error here. With --both each bank is read once.
    session::SourceBanks oldPrograms(pc3::ObjectKind::Programs), oldSetups(pc3::ObjectKind::Setups);
    session::SourceBanks newPrograms(pc3::ObjectKind::Programs), newSetups(pc3::ObjectKind::Setups);
    const bool setups = KindOf(line) == pc3::ObjectKind::Setups;
    // The one pair compared without --both. With --both these references go unused and all four
    // banks are filled; otherwise the pair of the other kind is never loaded.
    session::SourceBanks& oldBank = setups ? oldSetups : oldPrograms;
    session::SourceBanks& newBank = setups ? newSetups : newPrograms;
    platform::MaybeFailure failure = both ? LoadBanksOfBothKinds(oldPrograms, oldSetups, {InputPath(line.parameters[0])}, err)
                                          : LoadBanks(oldBank, {InputPath(line.parameters[0])}, err);
    // NEW is read only once OLD has been, so `failure` holds the first problem and a later success
    // cannot overwrite it.
    if (!failure)
        failure = both ? LoadBanksOfBothKinds(newPrograms, newSetups, {InputPath(line.parameters[1])}, err)
                       : LoadBanks(newBank, {InputPath(line.parameters[1])}, err);
    if (failure) {
        PrintFailure(err, *failure);
        return ExitUsage;
    }
    if (!both) {
        const std::vector<DiffLine> lines = MatchObjects(oldBank.Objects(), newBank.Objects());
        PrintDiff(out, lines, oldBank.Objects(), newBank.Objects(), line.Has("csv"), NameFormOf(line));
        // Takes both banks' objects besides the matches, since a full set of matches is not
        // enough: order and stored numbers count too.
        return Unchanged(lines, oldBank.Objects(), newBank.Objects()) ? ExitSuccess : ExitFailed;
    }
    // The Programs, then the Setups, each line with its kind.
    bool unchanged = true;
    // Pointers, so that the loop works on the loaded banks themselves and can tell by address
    // which pass it is in.
    const std::pair<const session::SourceBanks*, const session::SourceBanks*> kinds[] = {
        {&oldPrograms, &newPrograms}, {&oldSetups, &newSetups}};
    for (const auto& [oldKind, newKind] : kinds) {
        const std::vector<DiffLine> lines = MatchObjects(oldKind->Objects(), newKind->Objects());
        // The last argument is true for the Programs' pass alone, which is how PrintDiff can tell
        // the first of the two calls.
        PrintDiff(out, lines, oldKind->Objects(), newKind->Objects(), line.Has("csv"), NameFormOf(line),
                  pc3::KindName(oldKind->Kind()),
                  oldKind == &oldPrograms);
        // Printing comes before this line, so the Setups are listed even when the Programs differ.
        // Once false it stays false: Programs that differ and Setups that match still give
        // ExitFailed.
        unchanged = unchanged && Unchanged(lines, oldKind->Objects(), newKind->Objects());
    }
    return unchanged ? ExitSuccess : ExitFailed;
}

}  // namespace

// Diff reads parameters[0] and [1] without a check, so both words must stay required here. --both
// names "setups" as the option it cannot be given with, because it compares the Setups anyway.
const Command DiffCommand{
    "diff",
    "tells which object of OLD each Program (or Setup) of NEW is, by\n"
    "their bytes from offset 8 on: one line per object of NEW with its\n"
    "position and number, then the position and number in OLD (- - for\n"
    "none), then the name; then a line for each object of OLD left over.\n"
    "--csv prints CSV with a header line. --both compares the Programs,\n"
    "then the Setups, each line with its kind in a first column. Exits\n"
    "with 0 when NEW holds the same objects in the same order with the\n"
    "same numbers, else 1.\n",
    {{"setups", nullptr, nullptr}, {"both", nullptr, nullptr, "setups"}, {"csv", nullptr, nullptr}, RawNamesOption},
    {{"OLD", false}, {"NEW", false}},
    false,
    Diff,
};

}  // namespace cli
