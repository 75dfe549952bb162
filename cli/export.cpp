// export: a new file with the items in the order given, numbered from 1.
#include <cstdint>

#include "banks.h"
#include "commands.h"
#include "destination_order.h"
#include "failure.h"
#include "file_system.h"
#include "item_list.h"
#include "pc3_writer.h"
#include "plan_banks.h"
#include "plan_reading.h"
#include "target_losses.h"

namespace {

// Whether `path` may be written: it does not exist, or --force allows it.
bool MayWrite(const CommandLine& line, const std::string& path, std::ostream& err) {
    if (line.Has("force") || !platform::files::Exists(path)) return true;
    err << Program << ": " << path << ": exists already; use --force to replace it\n";
    return false;
}

// Writes `order` to OUT (and its plan, if asked) once OUT may be replaced.
int Write(const CommandLine& line, const std::string& out, pc3::ObjectKind kind, const SourceBanks& banks,
          order::SlotOrder& order, std::ostream& err) {
    if (line.Has("sort")) order.SortAlpha(order::NoRow, banks.Objects());
    const std::uint8_t typeByte = banks.WantedType();
    // What replacing OUT would lose, counted while the disk writes the new file.
    const auto keepsEverything = [&]() -> platform::MaybeFailure {
        const pc3::TargetLosses losses = pc3::FindTargetLosses(out, typeByte, order.Entries(), banks.Objects());
        if (!losses.Any()) return std::nullopt;
        return platform::Failure{platform::Step::Preparing, out,
                                 "holds " + pc3::DescribeKinds(losses) +
                                     " that this export does not write; use --drop-others to replace it anyway",
                                 0};
    };
    pc3::ReplaceCheck beforeReplace;
    if (!line.Has("drop-others")) beforeReplace = keepsEverything;
    if (const platform::MaybeFailure failure =
            pc3::WritePC3File(out, typeByte, order.Entries(), banks.Objects(), 1, {}, beforeReplace)) {
        err << Program << ": " << failure->path << ": " << platform::Describe(*failure) << "\n";
        return ExitFailed;
    }
    for (const std::string& planPath : line.Values("save-plan")) {
        const plan::Plan plan = PlanOfEntries(kind, banks, order.Entries());
        if (const platform::MaybeFailure failure = plan::WritePlanFile(plan, planPath)) {
            err << Program << ": " << plan::PlanFailureMessage(*failure, true) << "\n";
            return ExitFailed;
        }
    }
    return ExitSuccess;
}

// export --plan PLAN OUT: the plan's rows as found again in its banks.
int ExportPlan(const CommandLine& line, std::ostream& err) {
    const std::string planPath = line.Values("plan").back();
    const std::string& out = line.parameters[0];
    if (!MayWrite(line, out, err)) return ExitFailed;
    for (const std::string& savePath : line.Values("save-plan"))
        if (!MayWrite(line, savePath, err)) return ExitFailed;
    const std::unique_ptr<PlanReading> reading = ReadPlanAndBanks(planPath, err);
    if (!reading) return ExitUsage;
    if (reading->resolution.AnyLost() && !line.Has("accept-changes")) {
        PrintLostRows(planPath, *reading, err);
        err << Program << ": " << out
            << ": not written: rows of the plan changed or went missing; use --accept-changes to export anyway\n";
        return ExitFailed;
    }
    order::SlotOrder order;
    order.ReplaceEntries(reading->resolution.Entries(), order::NoRow);
    return Write(line, out, reading->plan.kind, *reading->banks, order, err);
}

int Export(const CommandLine& line, std::ostream&, std::ostream& err) {
    if (line.Has("plan")) return ExportPlan(line, err);
    if (line.Has("accept-changes")) {
        err << Program << ": --accept-changes goes with --plan\n";
        return ExitUsage;
    }
    const pc3::ObjectKind kind = KindOf(line);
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

    if (!MayWrite(line, out, err)) return ExitFailed;
    for (const std::string& savePath : line.Values("save-plan"))
        if (!MayWrite(line, savePath, err)) return ExitFailed;
    SourceBanks banks(pc3::TypeByte(kind));
    if (!LoadBanks(banks, paths, err)) return ExitFailed;

    order::SlotOrder order;
    for (const Item& item : items) {
        const std::size_t bank = item.bank - 1;
        const std::size_t count = banks[bank].objectCount;
        if (item.kind == Item::Blank) {
            order.InsertBlank(order::NoRow);
            continue;
        }
        if (item.kind != Item::All && item.last > count) {
            err << Program << ": item " << item.bankAsWritten << item.last << ": position out of range: "
                << banks[bank].path << " has " << count << " " << pc3::KindName(kind) << "\n";
            return ExitFailed;
        }
        const std::size_t first = item.kind == Item::All ? 1 : item.first;
        const std::size_t last = item.kind == Item::All ? count : item.last;
        std::vector<std::int32_t> sources;
        sources.reserve(last - first + 1);
        for (std::size_t position = first; position <= last; ++position)
            sources.push_back(static_cast<std::int32_t>(banks[bank].firstObject + position - 1));
        order.Copy(sources, order::NoRow);
    }
    return Write(line, out, kind, banks, order, err);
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
    "are lost unless --drop-others is given too. --save-plan PLAN also\n"
    "writes the plan of what was exported (an existing PLAN, only with\n"
    "--force). --plan PLAN takes OUT alone, no BANK and no ITEM: it\n"
    "exports the plan's rows as found again in its banks, and writes\n"
    "nothing when a row changed or went missing, unless --accept-changes\n"
    "is given: a changed row then takes the object of its name, and a\n"
    "missing row becomes a blank slot.\n",
    {{"setups", nullptr, nullptr, "plan"},  // a plan gives its own mode and banks
     {"sort", nullptr, nullptr},
     {"force", nullptr, nullptr},
     {"drop-others", nullptr, "force"},
     {"also", "BANK", nullptr, "plan"},
     {"plan", "PLAN", nullptr},
     {"accept-changes", nullptr, "plan"},
     {"save-plan", "PLAN", nullptr}},
    {{"BANK", false, "plan"}, {"OUT", false}, {"ITEM", true, "plan"}},
    true,
    Export,
};
