// export: a new file with the items in the order given, numbered from 1.
#include <cstdint>
#include <optional>
#include <vector>

#include "banks.h"
#include "commands.h"
#include "destination_order.h"
#include "export.h"
#include "failure.h"
#include "item_list.h"
#include "messages.h"
#include "plan_file.h"
#include "plan_banks.h"
#include "plan_reading.h"
#include "plan_text.h"
#include "read_report.h"
#include "session.h"
#include "text_file.h"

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

// One kind's banks and the order composed of them.
struct KindOrder {
    const session::SourceBanks& banks;
    const session::MissingRows& missing;  // what its missing slots stand for
    order::SlotOrder order;
};

// Writes the orders to OUT, each numbered from 1 (the Programs' first), and
// the plan of them to each --save-plan PLAN: of one kind, or of both when
// both have rows (`firstKind` is the kind of a plan without rows). Every
// plan is written in full before OUT is replaced, and put in place after
// it: a plan that cannot be written leaves OUT as it was.
int Write(const CommandLine& line, const std::string& out, std::vector<KindOrder>& orders, pc3::ObjectKind firstKind,
          std::ostream& err) {
    session::ExportedKinds kinds;
    for (KindOrder& kind : orders) {
        if (line.Has("sort")) kind.order.SortAlpha(order::NoRow, kind.banks.Objects(), kind.missing.Names());
        kinds.push_back({kind.banks, kind.order.Entries()});
    }
    const auto planFailed = [&](const platform::Failure& failure) {
        err << Program << ": " << session::PlanFailureMessage(failure, true) << "\n";
        return ExitFailed;
    };
    const std::vector<std::string> planPaths = line.Values("save-plan");
    std::vector<platform::files::PreparedTextFile> plans(planPaths.size());
    if (!planPaths.empty()) {  // a plan fingerprints every row: made only to be saved
        plan::Plan saved =
            session::PlanOfEntries(orders.front().banks, orders.front().missing, orders.front().order.Entries());
        if (orders.size() > 1)
            saved = plan::JoinedPlan(
                std::move(saved),
                session::PlanOfEntries(orders.back().banks, orders.back().missing, orders.back().order.Entries()),
                firstKind);
        for (std::size_t at = 0; at < plans.size(); ++at)
            if (const platform::MaybeFailure failure =
                    plans[at].Prepare(planPaths[at], plan::PlanText(saved, planPaths[at])))
                return planFailed(*failure);
    }
    const session::LossPolicy policy =
        line.Has("drop-others") ? session::LossPolicy::Replace : session::LossPolicy::Refuse;
    if (const platform::MaybeFailure failure = session::ExportEntries(out, kinds, 1, policy)) {
        PrintFailure(err, *failure);
        return ExitFailed;
    }
    for (platform::files::PreparedTextFile& prepared : plans)
        if (const platform::MaybeFailure failure = prepared.Replace()) return planFailed(*failure);
    return ExitSuccess;
}

// export --plan PLAN OUT: the plan's rows as found again in its banks.
int ExportPlan(const CommandLine& line, std::ostream& err) {
    const std::string planPath = line.Values("plan").back();
    const std::string& out = line.parameters[0];
    if (!MayWriteAll(line, out, err)) return ExitFailed;
    const std::optional<std::vector<session::PlanReading>> readings = ReadPlanAndBanks(planPath, line, err);
    if (!readings) return ExitUsage;
    if (AnyLost(*readings) && !line.Has("accept-changes")) {
        PrintLostRows(planPath, *readings, err);
        err << Program << ": " << plan::ShownPath(out) << ": " << session::LostRowsRefusal() << "\n";
        return ExitFailed;
    }
    std::vector<KindOrder> orders;
    for (const session::PlanReading& reading : *readings) {
        orders.push_back({*reading.banks, reading.missing, {}});
        orders.back().order.ReplaceEntries(reading.rows.resolution.Entries(), order::NoRow);
    }
    return Write(line, out, orders, readings->front().plan.kind, err);
}

// An item with the kind its objects are of and the word that gave it.
struct KindItem {
    pc3::ObjectKind kind;
    Item item;
    std::string word;
};

// The item words that switch the kind of the items after them.
std::optional<pc3::ObjectKind> KindSwitch(const std::string& word) {
    if (word == "programs:") return pc3::ObjectKind::Programs;
    if (word == "setups:") return pc3::ObjectKind::Setups;
    return std::nullopt;
}

// The source rows an item names, in order; nothing after saying why, when
// its positions are past its bank's end.
std::optional<std::vector<std::int32_t>> SourcesOf(const KindItem& given, const session::SourceBanks& banks,
                                                   std::ostream& err) {
    const Item& item = given.item;
    const std::size_t bank = item.bank - 1;
    const std::size_t count = banks[bank].objectCount;
    if (item.kind != Item::All && item.last > count) {
        err << Program << ": item " << item.bankAsWritten << item.last << ": position out of range: "
            << plan::ShownPath(banks[bank].path) << " has " << count << " " << pc3::KindName(given.kind) << "\n";
        return std::nullopt;
    }
    const std::size_t first = item.kind == Item::All ? 1 : item.first;
    const std::size_t last = item.kind == Item::All ? count : item.last;
    std::vector<std::int32_t> sources;
    sources.reserve(last - first + 1);
    for (std::size_t position = first; position <= last; ++position)
        sources.push_back(static_cast<std::int32_t>(banks[bank].firstObject + position - 1));
    return sources;
}

// --keep-numbers: each object at the row of its stored number. Two objects
// of one number, or a number with no row, are wrong usage, said with the
// items that give them.
int PlaceAtOwnNumbers(const std::vector<KindItem>& items, pc3::ObjectKind kind, KindOrder& composed,
                      std::ostream& err) {
    std::vector<std::int32_t> entries;
    std::vector<std::size_t> placedBy;  // per row, the item that placed its object
    for (std::size_t at = 0; at < items.size(); ++at) {
        if (items[at].kind != kind) continue;
        const std::optional<std::vector<std::int32_t>> sources = SourcesOf(items[at], composed.banks, err);
        if (!sources) return ExitFailed;
        for (const std::int32_t source : *sources) {
            const pc3::PC3Object& object = composed.banks.Objects()[static_cast<std::size_t>(source)];
            const char* singular = pc3::SingularKindName(kind);
            if (object.number < 1 || object.number > session::LastPlaceableNumber) {
                err << Program << ": item '" << items[at].word << "': " << singular << " \"" << plan::ShownName(object.name)
                    << "\" has the number " << object.number << ", which has no row (1 to "
                    << session::LastPlaceableNumber << ")\n";
                return ExitUsage;
            }
            const auto row = static_cast<std::size_t>(object.number - 1);
            if (row >= entries.size()) {
                entries.resize(row + 1, order::BlankSlot);
                placedBy.resize(row + 1);
            }
            if (entries[row] != order::BlankSlot) {
                const pc3::PC3Object& holder = composed.banks.Objects()[static_cast<std::size_t>(entries[row])];
                err << Program << ": items '" << items[placedBy[row]].word << "' and '" << items[at].word
                    << "' both give " << singular << " number " << object.number << ": \""
                    << plan::ShownName(holder.name) << "\" and \"" << plan::ShownName(object.name) << "\"\n";
                return ExitUsage;
            }
            entries[row] = source;
            placedBy[row] = at;
        }
    }
    composed.order.ReplaceEntries(std::move(entries), order::NoRow);
    return ExitSuccess;
}

int Export(const CommandLine& line, std::ostream&, std::ostream& err) {
    if (line.Has("plan")) return ExportPlan(line, err);
    for (const char* option : {"accept-changes", "bank"})
        if (line.Has(option)) {
            err << Program << ": --" << option << " goes with --plan\n";
            return ExitUsage;
        }
    if (line.Has("keep-numbers") && line.Has("sort")) {
        err << Program << ": --keep-numbers and --sort exclude each other\n";
        return ExitUsage;
    }
    const pc3::ObjectKind firstKind = KindOf(line);
    std::vector<std::string> paths{InputPath(line.parameters[0])};  // bank 1, then the --also banks in the order given
    for (const std::string& path : line.Values("also")) paths.push_back(InputPath(path));
    const std::optional<std::vector<std::string>> opened = WithFoldersOpened(paths, err);
    if (!opened) return ExitFailed;
    paths = *opened;
    const std::string& out = line.parameters[1];

    std::vector<KindItem> items;
    pc3::ObjectKind kind = firstKind;
    bool bothKinds = false;  // an item switched the kind: the banks are read for both
    for (std::size_t i = 2; i < line.parameters.size(); ++i) {
        const std::string& word = line.parameters[i];
        if (const std::optional<pc3::ObjectKind> switched = KindSwitch(word)) {
            kind = *switched;
            bothKinds = true;
            continue;
        }
        const platform::Expected<Item> item = ParseItem(word);
        if (!item) {
            err << Program << ": " << platform::Describe(item.Error()) << "\n";
            return ExitUsage;
        }
        if (item->bank == 0 || item->bank > paths.size()) {
            err << Program << ": item '" << word << "': there is no bank " << item->bank << "\n";
            return ExitUsage;
        }
        if (item->kind == Item::Blank && line.Has("keep-numbers")) {
            err << Program << ": item 'blank': with --keep-numbers every object takes the row of its own number\n";
            return ExitUsage;
        }
        items.push_back({kind, *item, word});
    }

    if (!MayWriteAll(line, out, err)) return ExitFailed;
    session::SourceBanks programs(pc3::ObjectKind::Programs);
    session::SourceBanks setups(pc3::ObjectKind::Setups);
    session::SourceBanks& firstBanks = firstKind == pc3::ObjectKind::Programs ? programs : setups;
    const platform::MaybeFailure failure =
        bothKinds ? LoadBanksOfBothKinds(programs, setups, paths, err) : LoadBanks(firstBanks, paths, err);
    if (failure) {
        PrintFailure(err, *failure);
        return ExitFailed;
    }

    // Programs before Setups, as the file holds them; one kind alone when no
    // item switched the kind.
    const session::MissingRows noneMissing;  // items name no missing slot
    std::vector<KindOrder> orders;
    if (bothKinds) {
        orders.push_back({programs, noneMissing, {}});
        orders.push_back({setups, noneMissing, {}});
    } else {
        orders.push_back({firstBanks, noneMissing, {}});
    }
    for (KindOrder& composed : orders) {
        const pc3::ObjectKind ordered = composed.banks.Kind();
        if (line.Has("keep-numbers")) {
            if (const int status = PlaceAtOwnNumbers(items, ordered, composed, err)) return status;
            continue;
        }
        for (const KindItem& item : items) {
            if (item.kind != ordered) continue;
            if (item.item.kind == Item::Blank) {
                composed.order.InsertBlank(order::NoRow);
                continue;
            }
            const std::optional<std::vector<std::int32_t>> sources = SourcesOf(item, composed.banks, err);
            if (!sources) return ExitFailed;
            composed.order.Copy(*sources, order::NoRow);
        }
    }
    return Write(line, out, orders, firstKind, err);
}

}  // namespace

const Command ExportCommand{
    "export",
    "writes OUT with the ITEMs in the order given, numbered from 1:\n"
    "ITEM is a position P, a range A..C, all, or blank (an empty\n"
    "numbered slot); B:P, B:A..C and B:all take them from bank B.\n"
    "The items are Programs (Setups with --setups); the item setups:\n"
    "makes the items after it Setups, programs: Programs again: OUT\n"
    "then holds the Programs, numbered from 1, then the Setups,\n"
    "numbered from 1. --keep-numbers puts each object at the slot of\n"
    "its own stored number, with blank slots between (two objects of\n"
    "one number, or a number below 1, is wrong usage).\n"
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
     {"keep-numbers", nullptr, nullptr, "plan"},  // a plan gives its own rows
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
