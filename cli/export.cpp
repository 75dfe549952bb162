// export: a new file with the items in the order given, numbered from 1.
#include <cstdint>

#include "banks.h"
#include "commands.h"
#include "destination_order.h"
#include "export.h"
#include "failure.h"
#include "item_list.h"
#include "messages.h"
#include "plan_banks.h"
#include "plan_reading.h"
#include "plan_text.h"
#include "read_report.h"

namespace cli {

namespace {

// Whether OUT and each --save-plan PLAN may be written: each does not exist,
// or --force allows it. Said before any bank is read.
bool MayWriteAll(const CommandLine& line, const std::string& out, std::ostream& err) {
    std::vector<std::string> paths{out};
    for (const std::string& savePath : line.Values("save-plan")) paths.push_back(savePath);
    for (const std::string& path : paths)
        if (const platform::MaybeFailure failure = session::MayCreate(path, line.Has("force"))) {
            PrintFailure(err, *failure);
            return false;
        }
    return true;
}

// Writes `order` to OUT, numbered from 1, and the plan of it to each
// --save-plan PLAN. Every plan is written in full before OUT is replaced, and
// put in place after it: a plan that cannot be written leaves OUT as it was.
int Write(const CommandLine& line, const std::string& out, const session::SourceBanks& banks,
          const session::MissingRows& missing, order::SlotOrder& order, std::ostream& err) {
    if (line.Has("sort")) order.SortAlpha(order::NoRow, banks.Objects(), missing.Names());
    const auto planFailed = [&](const platform::Failure& failure) {
        err << Program << ": " << session::PlanFailureMessage(failure, true) << "\n";
        return ExitFailed;
    };
    const std::vector<std::string> planPaths = line.Values("save-plan");
    std::vector<platform::files::PreparedTextFile> plans(planPaths.size());
    for (std::size_t plan = 0; plan < plans.size(); ++plan)
        if (const platform::MaybeFailure failure =
                session::PreparePlanOfEntries(plans[plan], planPaths[plan], banks, missing, order.Entries()))
            return planFailed(*failure);
    const session::LossPolicy policy =
        line.Has("drop-others") ? session::LossPolicy::Replace : session::LossPolicy::Refuse;
    if (const platform::MaybeFailure failure = session::ExportEntries(out, banks, order.Entries(), 1, policy)) {
        PrintFailure(err, *failure);
        return ExitFailed;
    }
    for (platform::files::PreparedTextFile& plan : plans)
        if (const platform::MaybeFailure failure = plan.Replace()) return planFailed(*failure);
    return ExitSuccess;
}

// export --plan PLAN OUT: the plan's rows as found again in its banks.
int ExportPlan(const CommandLine& line, std::ostream& err) {
    const std::string planPath = line.Values("plan").back();
    const std::string& out = line.parameters[0];
    if (!MayWriteAll(line, out, err)) return ExitFailed;
    const std::optional<session::PlanReading> reading = ReadPlanAndBanks(planPath, line, err);
    if (!reading) return ExitUsage;
    if (reading->rows.resolution.AnyLost() && !line.Has("accept-changes")) {
        PrintLostRows(planPath, *reading, err);
        err << Program << ": " << plan::ShownPath(out) << ": " << session::LostRowsRefusal() << "\n";
        return ExitFailed;
    }
    order::SlotOrder order;
    order.ReplaceEntries(reading->rows.resolution.Entries(), order::NoRow);
    return Write(line, out, *reading->banks, reading->missing, order, err);
}

int Export(const CommandLine& line, std::ostream&, std::ostream& err) {
    if (line.Has("plan")) return ExportPlan(line, err);
    for (const char* option : {"accept-changes", "bank"})
        if (line.Has(option)) {
            err << Program << ": --" << option << " goes with --plan\n";
            return ExitUsage;
        }
    const pc3::ObjectKind kind = KindOf(line);
    std::vector<std::string> paths{InputPath(line.parameters[0])};  // bank 1, then the --also banks in the order given
    for (const std::string& path : line.Values("also")) paths.push_back(InputPath(path));
    const std::optional<std::vector<std::string>> opened = WithFoldersOpened(paths, err);
    if (!opened) return ExitFailed;
    paths = *opened;
    const std::string& out = line.parameters[1];

    std::vector<Item> items;
    for (std::size_t i = 2; i < line.parameters.size(); ++i) {
        const std::string& word = line.parameters[i];
        const platform::Expected<Item> item = ParseItem(word);
        if (!item) {
            err << Program << ": " << platform::Describe(item.Error()) << "\n";
            return ExitUsage;
        }
        if (item->bank == 0 || item->bank > paths.size()) {
            err << Program << ": item '" << word << "': there is no bank " << item->bank << "\n";
            return ExitUsage;
        }
        items.push_back(*item);
    }

    if (!MayWriteAll(line, out, err)) return ExitFailed;
    session::SourceBanks banks(kind);
    if (const platform::MaybeFailure failure = LoadBanks(banks, paths, err)) {
        PrintFailure(err, *failure);
        return ExitFailed;
    }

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
                << plan::ShownPath(banks[bank].path) << " has " << count << " " << pc3::KindName(kind) << "\n";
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
    return Write(line, out, banks, session::MissingRows(), order, err);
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
    "missing row becomes a blank slot (a plan saved keeps its row).\n"
    "--bank N=PATH reads the plan's bank N from PATH. A BANK may be a\n"
    "FOLDER: its PC3 files and those of its subfolders, in name order,\n"
    "each the next bank.\n",
    {{"setups", nullptr, nullptr, "plan"},  // a plan gives its own mode and banks
     {"sort", nullptr, nullptr},
     {"force", nullptr, nullptr},
     {"drop-others", nullptr, "force"},
     {"also", "BANK", nullptr, "plan"},
     {"plan", "PLAN", nullptr},
     {"accept-changes", nullptr, "plan"},
     {"bank", "N=PATH", "plan"},
     {"save-plan", "PLAN", nullptr}},
    {{"BANK", false, "plan"}, {"OUT", false}, {"ITEM", true, "plan"}},
    true,
    Export,
};

}  // namespace cli
