// dupes: each object equal from byte 8 on to one before it.
#include "banks.h"
#include "block_writer.h"
#include "commands.h"
#include "name_text.h"
#include "read_report.h"
#include "object_identity.h"

namespace cli {

namespace {

// Prints the duplicates of one kind's banks, each line after `kind` and a
// tab when one is given; whether there was one.
bool PrintDupes(const session::SourceBanks& banks, const char* kind, NameForm form, std::ostream& out) {
    const pc3::IdentityGroups& groups = banks.Groups();
    const pc3::PC3ObjectArray& objects = banks.Objects();

    const bool several = banks.Count() > 1;
    BlockWriter lines(out);
    bool found = false;
    for (std::size_t bank = 0; bank < banks.Count(); ++bank) {
        const std::size_t start = banks[bank].firstObject;
        for (std::size_t object = start; object < start + banks[bank].objectCount; ++object) {
            const std::size_t first = groups.FirstOf(groups.GroupOf(object));
            if (first == object) continue;
            found = true;
            if (kind != nullptr) {
                lines.Add(kind);
                lines.Add('\t');
            }
            lines.AddPosition(bank, object - start, several);
            lines.Add('\t');
            lines.AddNumber(objects[object].number);
            lines.Add('\t');
            AddName(lines, objects[object].name, form);
            lines.Add('\t');
            const std::size_t firstBank = banks.BankOf(first);
            lines.AddPosition(firstBank, first - banks[firstBank].firstObject, several);
            lines.Add('\n');
        }
    }
    return found;
}

int Dupes(const CommandLine& line, std::ostream& out, std::ostream& err) {
    session::SourceBanks programs(pc3::ObjectKind::Programs), setups(pc3::ObjectKind::Setups);
    session::SourceBanks& banks = KindOf(line) == pc3::ObjectKind::Setups ? setups : programs;
    const bool both = line.Has("both");
    const std::vector<std::string> paths = InputPaths(line.parameters);
    // Exit status 1 says that there are duplicates, so a file that cannot
    // be read at all is a usage error here.
    if (const platform::MaybeFailure failure =
            both ? LoadBanksOfBothKinds(programs, setups, paths, err) : LoadBanks(banks, paths, err)) {
        PrintFailure(err, *failure);
        return ExitUsage;
    }
    const NameForm form = NameFormOf(line);
    if (!both) return PrintDupes(banks, nullptr, form, out) ? ExitFailed : ExitSuccess;
    // Separate calls: the Programs' lines are written before the Setups' are looked for.
    const bool programDupes = PrintDupes(programs, pc3::KindName(pc3::ObjectKind::Programs), form, out);
    const bool setupDupes = PrintDupes(setups, pc3::KindName(pc3::ObjectKind::Setups), form, out);
    return programDupes || setupDupes ? ExitFailed : ExitSuccess;
}

}  // namespace

const Command DupesCommand{
    "dupes",
    "prints each object equal from byte 8 on to one before it (in an\n"
    "earlier BANK, or earlier in the same): its position, its stored\n"
    "number, its name and the position of the first object equal to\n"
    "it, separated by tabs; positions as list prints them. --both\n"
    "looks among the Programs, then among the Setups, each line with\n"
    "its kind first. Exits with 0 when there is no duplicate, 1 when\n"
    "there is one.\n",
    {{"setups", nullptr, nullptr}, {"both", nullptr, nullptr, "setups"}, RawNamesOption},
    {{"BANK", true}},
    false,
    Dupes,
};

}  // namespace cli
