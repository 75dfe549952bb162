// dupes: each object equal from byte 8 on to one before it.
#include "banks.h"
#include "block_writer.h"
#include "commands.h"
#include "name_text.h"
#include "read_report.h"
#include "object_identity.h"

namespace cli {

namespace {

int Dupes(const CommandLine& line, std::ostream& out, std::ostream& err) {
    session::SourceBanks banks(KindOf(line));
    // Exit status 1 says that there are duplicates, so a file that cannot
    // be read at all is a usage error here.
    if (const platform::MaybeFailure failure = LoadBanks(banks, InputPaths(line.parameters), err)) {
        PrintFailure(err, *failure);
        return ExitUsage;
    }
    const pc3::IdentityGroups& groups = banks.Groups();
    const pc3::PC3ObjectArray& objects = banks.Objects();

    const bool several = banks.Count() > 1;
    const NameForm form = NameFormOf(line);
    BlockWriter lines(out);
    bool found = false;
    for (std::size_t bank = 0; bank < banks.Count(); ++bank) {
        const std::size_t start = banks[bank].firstObject;
        for (std::size_t object = start; object < start + banks[bank].objectCount; ++object) {
            const std::size_t first = groups.FirstOf(groups.GroupOf(object));
            if (first == object) continue;
            found = true;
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
    return found ? ExitFailed : ExitSuccess;
}

}  // namespace

const Command DupesCommand{
    "dupes",
    "prints each object equal from byte 8 on to one before it (in an\n"
    "earlier BANK, or earlier in the same): its position, its stored\n"
    "number, its name and the position of the first object equal to\n"
    "it, separated by tabs; positions as list prints them. Exits with\n"
    "0 when there is no duplicate, 1 when there is one.\n",
    {{"setups", nullptr, nullptr}, RawNamesOption},
    {{"BANK", true}},
    false,
    Dupes,
};

}  // namespace cli
