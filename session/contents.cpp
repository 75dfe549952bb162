/*
 * Builds contents lists, one row per object or blank, for a set of banks or for a plan. Both kinds
 * go through ContentsOf, which takes each row's entry as an index into one object array and asks a
 * function for the row's bank name. BanksContents lists the objects in array order, PlanContents
 * in the order of the plan's resolved entries.
 */
#include "contents.h"

#include "path_names.h"

namespace session {

// `bankOfRow` gets the row, not the entry, and is not called for blank rows.
plan::ContentsList ContentsOf(std::string title, const std::vector<std::int32_t>& entries,
                              const pc3::PC3ObjectArray& objects, bool showBanks, std::int64_t firstSlot,
                              const std::function<std::string_view(std::size_t row)>& bankOfRow) {
    plan::ContentsList list;
    list.title = std::move(title);
    list.date = plan::TodayText();
    list.showBanks = showBanks;
    list.firstSlot = firstSlot;
    list.rows.reserve(entries.size());
    for (std::size_t row = 0; row < entries.size(); ++row) {
        plan::ContentsRow contents;
        if (entries[row] >= 0) {  // a blank or a missing slot is a blank
            const pc3::PC3Object& object = objects[static_cast<std::size_t>(entries[row])];
            contents.blank = false;
            contents.name = object.name;
            contents.bank = bankOfRow(row);
            contents.number = object.number;
        }
        list.rows.push_back(contents);
    }
    return list;
}

std::string FileNameOf(const std::string& path) { return path.substr(platform::files::NameStart(path)); }

plan::ContentsList BanksContents(const SourceBanks& banks) {
    std::string title;
    // "work/A.PC3" and "B.PC3" give the title "A.PC3, B.PC3".
    for (std::size_t bank = 0; bank < banks.Count(); ++bank)
        title += (bank == 0 ? "" : ", ") + FileNameOf(banks[bank].path);
    std::vector<std::int32_t> entries(banks.Objects().GetCount());
    // Entry n is object n, which is why BankOf can take the row below.
    for (std::size_t object = 0; object < entries.size(); ++object) entries[object] = static_cast<std::int32_t>(object);
    return ContentsOf(std::move(title), entries, banks.Objects(), banks.Count() > 1, 1,
                      [&](std::size_t row) -> std::string_view { return banks.ShownName(banks.BankOf(row)); });
}

// `reading.banks` must be set, and entry n must belong to plan row n, since the row number indexes
// both.
plan::ContentsList PlanContents(const std::string& planPath, const PlanReading& reading) {
    return ContentsOf(FileNameOf(planPath), reading.rows.resolution.Entries(), reading.banks->Objects(),
                      reading.plan.banks.size() > 1, 1, [&](std::size_t row) -> std::string_view {
                          return reading.bankNames[reading.plan.rows[row].bank];
                      });
}

}  // namespace session
