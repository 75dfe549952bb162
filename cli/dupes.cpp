// dupes: each object equal from byte 8 on to one before it.
#include "banks.h"
#include "block_writer.h"
#include "commands.h"
#include "object_identity.h"

namespace {

int Dupes(const CommandLine& line, std::ostream& out, std::ostream& err) {
    Banks banks;
    banks.paths = line.parameters;
    // Exit status 1 says that there are duplicates, so a file that cannot
    // be read at all is a usage error here.
    if (!LoadBanks(banks, line.Has("setups") ? 1 : 0, err)) return ExitUsage;
    IdentityGroups groups;
    groups.Extend(banks.objects);

    const bool several = banks.paths.size() > 1;
    BlockWriter lines(out);
    bool found = false;
    for (std::size_t bank = 0; bank < banks.paths.size(); ++bank) {
        for (std::size_t object = banks.starts[bank]; object < banks.starts[bank + 1]; ++object) {
            const std::size_t first = groups.FirstOf(groups.GroupOf(object));
            if (first == object) continue;
            found = true;
            lines.AddPosition(bank, object - banks.starts[bank], several);
            lines.Add('\t');
            lines.AddNumber(banks.objects[object].number);
            lines.Add('\t');
            lines.Add(banks.objects[object].name);
            lines.Add('\t');
            const std::size_t firstBank = banks.BankOf(first);
            lines.AddPosition(firstBank, first - banks.starts[firstBank], several);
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
    {{"setups", nullptr, nullptr}},
    {{"BANK", true}},
    false,
    Dupes,
};
