// export: a new file with the items in the order given, numbered from 1.
#include <cstdint>

#include "banks.h"
#include "commands.h"
#include "destination_order.h"
#include "failure.h"
#include "file_system.h"
#include "item_list.h"
#include "pc3_format.h"
#include "pc3_writer.h"
#include "target_losses.h"

namespace {

int Export(const CommandLine& line, std::ostream&, std::ostream& err) {
    const int mode = line.Has("setups") ? 1 : 0;
    std::vector<std::string> paths{line.parameters[0]};  // bank 1, then the --also banks in the order given
    for (const std::string& path : line.Values("also")) paths.push_back(path);
    const std::string& out = line.parameters[1];

    std::vector<Item> items;
    for (std::size_t i = 2; i < line.parameters.size(); ++i) {
        const std::string& word = line.parameters[i];
        std::string error;
        const auto item = ParseItem(word, error);
        if (!item) {
            err << Program << ": " << error << "\n";
            return ExitUsage;
        }
        if (item->bank == 0 || item->bank > paths.size()) {
            err << Program << ": item '" << word << "': there is no bank " << item->bank << "\n";
            return ExitUsage;
        }
        items.push_back(*item);
    }

    const bool exists = platform::files::Exists(out);
    if (!line.Has("force") && exists) {
        err << Program << ": " << out << ": exists already; use --force to replace it\n";
        return ExitFailed;
    }
    const std::uint8_t typeByte = pc3::TypeByteForMode(mode);
    SourceBanks banks(typeByte);
    if (!LoadBanks(banks, paths, err)) return ExitFailed;

    SlotOrder order;
    for (const Item& item : items) {
        const std::size_t bank = item.bank - 1;
        const std::size_t count = banks[bank].objectCount;
        if (item.kind == Item::Blank) {
            order.InsertBlank(NoRow);
            continue;
        }
        if (item.kind != Item::All && item.last > count) {
            err << Program << ": item " << item.bankAsWritten << item.last << ": position out of range: "
                << banks[bank].path << " has " << count << " " << KindName(mode) << "\n";
            return ExitFailed;
        }
        const std::size_t first = item.kind == Item::All ? 1 : item.first;
        const std::size_t last = item.kind == Item::All ? count : item.last;
        std::vector<std::int32_t> sources;
        sources.reserve(last - first + 1);
        for (std::size_t position = first; position <= last; ++position)
            sources.push_back(static_cast<std::int32_t>(banks[bank].firstObject + position - 1));
        order.Copy(sources, NoRow);
    }
    if (line.Has("sort")) order.SortAlpha(NoRow, banks.Objects());

    if (exists && !line.Has("drop-others")) {
        const pc3::TargetLosses losses = pc3::FindTargetLosses(out, typeByte, order.Entries(), banks.Objects());
        if (losses.Any()) {
            err << Program << ": " << out << ": holds " << pc3::DescribeKinds(losses)
                << " that this export does not write; use --drop-others to replace it anyway\n";
            return ExitFailed;
        }
    }

    if (const platform::MaybeFailure failure = pc3::WritePC3File(out, typeByte, order.Entries(), banks.Objects(), 1)) {
        err << Program << ": " << failure->path << ": " << platform::Describe(*failure) << "\n";
        return ExitFailed;
    }
    return ExitSuccess;
}

}  // namespace

const Command ExportCommand{
    "export",
    "writes OUT with the ITEMs in the order given, numbered from 1:\n"
    "ITEM is a position P, a range A..C, all, or blank (an empty\n"
    "numbered slot); B:P, B:A..C and B:all take them from bank B.\n"
    "BANK is bank 1; each --also BANK adds the next bank (2, 3, ...);\n"
    "an ITEM without B: is of bank 1. --sort then sorts by name as\n"
    "Sort Alpha does. An existing OUT is replaced only with --force,\n"
    "and only when the export writes everything it holds: records of\n"
    "another kind, and objects equal from byte 8 on to none written,\n"
    "are lost unless --drop-others is given too.\n",
    {{"setups", nullptr, nullptr},
     {"sort", nullptr, nullptr},
     {"force", nullptr, nullptr},
     {"drop-others", nullptr, "force"},
     {"also", "BANK", nullptr}},
    {{"BANK", false}, {"OUT", false}, {"ITEM", true}},
    true,
    Export,
};
