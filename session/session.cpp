/*
 * Holds one kind's source banks, the destination list built from them, and what belongs to both:
 * the filter, the library's marks, the missing slots and the plan's path. A destination entry is
 * an object's index, a blank slot or a missing slot, and the methods that read entries test for
 * the last two before they index the objects. A source row equals an object's index only while the
 * filter is empty; otherwise `shown_` maps it. Opening a plan and locating a bank both resolve
 * rows first, then replace the entries, then set the row marks and filter again.
 */
#include "session.h"

#include "contents.h"
#include "messages.h"
#include "plan_banks.h"

namespace session {

Session::Session(pc3::ObjectKind operatingMode)
    : banks_(operatingMode) {
    // `used_` follows the destination from the start, so that IsUsed and MissingSlots can be
    // answered without going through the entries.
    destination_.SetWatcher(&used_);
}

platform::MaybeFailure Session::UseLibrary(std::shared_ptr<library::Library> library) {
    platform::MaybeFailure failure = objectMarks_.Use(std::move(library));
    // The filter is given each object's marks, so the shown rows may differ under another library.
    // This runs after a failure too, as the marks are then off.
    if (!filter_.Empty()) Refilter();
    return failure;
}

// The rows are turned into object indexes before the change. `shown_` is not rebuilt here, so row
// numbers stay as they were even if an object no longer passes the filter.
platform::MaybeFailure Session::ChangeMarks(const std::vector<std::int32_t>& sourceRows, const library::Change& change) {
    std::vector<std::size_t> objects;
    objects.reserve(sourceRows.size());
    for (const std::int32_t row : sourceRows) objects.push_back(ObjectOfSourceRow(static_cast<std::size_t>(row)));
    return objectMarks_.Change(banks_, objects, change);
}

void Session::SetFilter(const SourceFilter& filter) {
    filter_ = filter;
    Refilter();
}

// Rebuilds `shown_` in ascending object order. With an empty filter it stays empty, and the other
// methods take a source row as the object's index.
void Session::Refilter() {
    shown_.clear();
    if (filter_.Empty()) return;
    const pc3::PC3ObjectArray& objects = banks_.Objects();
    const std::size_t count = objects.GetCount();
    // The folded names are kept end to end in one string, with the end of each in `foldedEnds_`.
    // Only objects added since the last call are folded, which relies on the earlier ones keeping
    // their index and name. Folded names of 2 and 3 bytes give the ends 2 and 5, so the second
    // name is the 3 bytes from 2.
    for (std::size_t object = foldedEnds_.size(); object < count; ++object) {
        order::AppendFolded(objects[object].name, foldedNames_);
        foldedEnds_.push_back(foldedNames_.size());
    }
    // Taken after the appending is done, since growing the string could move its text and leave a
    // view dangling.
    const std::string_view folded = foldedNames_;
    for (std::size_t object = 0, start = 0; object < count; start = foldedEnds_[object++]) {
        const std::string_view name = folded.substr(start, foldedEnds_[object] - start);
        if (filter_.PassesFolded(name, objectMarks_.Of(banks_, object), used_.IsUsed(object)))
            shown_.push_back(static_cast<std::int32_t>(object));
    }
}

std::size_t Session::SourceRowCount() const { return filter_.Empty() ? banks_.Objects().GetCount() : shown_.size(); }

std::string Session::ShownCountText() const {
    return session::ShownCountText(SourceRowCount(), banks_.Objects().GetCount());
}

std::vector<std::int32_t> Session::ObjectsOfSourceRows(const std::vector<std::int32_t>& sourceRows) const {
    // Without a filter the rows are the objects' indexes already.
    if (filter_.Empty()) return sourceRows;
    std::vector<std::int32_t> objects;
    objects.reserve(sourceRows.size());
    for (const std::int32_t row : sourceRows) objects.push_back(shown_[static_cast<std::size_t>(row)]);
    return objects;
}

SourceBanks::BothReadings Session::AddSourceFileToBoth(const std::string& path, Session& programs,
                                                       Session& setups, platform::files::FileKinds kinds,
                                                       const KeepPainting& keepPainting) {
    SourceBanks::BothReadings readings =
        SourceBanks::AddToBoth(path, programs.banks_, setups.banks_, true, kinds, keepPainting);
    (void)programs.banks_.Groups();  // the used counts need the new objects grouped before any entry names them
    (void)setups.banks_.Groups();
    return readings;
}

std::string Session::ReadingMessage(const BankReading& reading) const {
    // The count includes a bank that was just added, so the first bank's message says "This file"
    // and later ones name the file.
    return session::ReadingMessage(reading, OperatingMode(), banks_.Count() > 1);
}

order::ListChange Session::Copy(const std::vector<std::int32_t>& sourceRows, std::int32_t selected) {
    return destination_.Copy(ObjectsOfSourceRows(sourceRows), selected);
}

// "All" means all the rows shown: with a filter, the objects it hides are not copied.
order::ListChange Session::CopyAll(std::int32_t selected) {
    if (!filter_.Empty()) return destination_.Copy(shown_, selected);  // the rows shown
    return destination_.CopyAll(static_cast<std::int32_t>(banks_.Objects().GetCount()), selected);
}

order::ListChange Session::Insert(const std::vector<std::int32_t>& sourceRows, std::int32_t at, std::int32_t selected) {
    return destination_.Insert(ObjectsOfSourceRows(sourceRows), at, selected);
}

order::ListChange Session::Move(std::int32_t from, std::int32_t to, std::int32_t selected) {
    return destination_.Move(from, to, selected);
}

order::ListChange Session::Up(std::int32_t selected) { return destination_.Up(selected); }

order::ListChange Session::Down(std::int32_t selected) { return destination_.Down(selected); }

order::ListChange Session::Remove(std::int32_t selected) { return destination_.Remove(selected); }

order::ListChange Session::InsertBlank(std::int32_t selected) { return destination_.InsertBlank(selected); }

order::ListChange Session::SortAlpha(std::int32_t selected) {
    // Missing slots have no object to take a name from, so the sort is given their names
    // separately.
    return destination_.SortAlpha(selected, banks_.Objects(), missing_.Names());
}

// The step's number must be read before the undo, which makes an earlier step the last one. If
// that step opened a plan, the path from before it comes back: with "a" open, opening "b" as step
// 7 records 7, "a" and "b", and undoing step 7 sets "a" again. Step 0 matches no opening.
order::ListChange Session::Undo(std::int32_t selected) {
    const std::uint64_t undone = destination_.LastStep();
    order::ListChange change = destination_.Undo(selected);
    for (const PlanStep& opened : planSteps_)
        if (undone != 0 && opened.step == undone) planPath_ = opened.before;
    return change;
}

order::ListChange Session::Redo(std::int32_t selected) {
    order::ListChange change = destination_.Redo(selected);
    // Read after the redo, unlike in Undo, because the step just redone is now the last one.
    const std::uint64_t redone = destination_.LastStep();
    for (const PlanStep& opened : planSteps_)
        if (redone != 0 && opened.step == redone) planPath_ = opened.path;
    return change;
}

Placement Session::PlaceAtOwnNumbers(const std::vector<std::int32_t>& sourceRows, std::int32_t selected) {
    Placement placement;
    std::vector<std::int32_t> entries = destination_.Entries();
    for (const std::int32_t sourceRow : sourceRows) {
        const std::int32_t number = banks_.Objects()[static_cast<std::size_t>(sourceRow)].number;
        // A number outside the slots' range has no row, and is reported rather than clamped.
        if (number < FirstSlotNumber() || number > LastPlaceableNumber) {
            placement.unnumbered.push_back(sourceRow);
            continue;
        }
        // Row 0 carries the first slot number. If that is 1, number 5 belongs in row 4, and a list
        // of 3 entries grows to 5, with row 3 left blank.
        const auto row = static_cast<std::size_t>(number - FirstSlotNumber());
        if (row >= entries.size()) entries.resize(row + 1, order::BlankSlot);
        // An object that already stands in its row is neither a change nor a refusal.
        if (entries[row] == sourceRow) continue;
        // A row in use is never overwritten. Of two objects with the same number in `sourceRows`,
        // the earlier gets the row and the later is reported with the earlier as its holder.
        if (entries[row] != order::BlankSlot) {
            placement.taken.push_back({sourceRow, static_cast<std::int32_t>(row), entries[row]});
            continue;
        }
        entries[row] = sourceRow;
    }
    // Blank slots grown for objects that were not placed are not kept.
    std::size_t length = entries.size();
    while (length > static_cast<std::size_t>(destination_.Count()) && entries[length - 1] == order::BlankSlot) --length;
    entries.resize(length);
    // The whole placement is built on a copy and handed over in a single replacement.
    placement.change = destination_.ReplaceEntries(std::move(entries), selected);
    return placement;
}

std::string Session::PlacementMessage(const Placement& placement) const {
    const pc3::PC3ObjectArray& objects = banks_.Objects();
    const auto objectAt = [&](std::int32_t entry) -> const pc3::PC3Object& {
        return objects[static_cast<std::size_t>(entry)];
    };
    // A row may be held by a missing slot, which stands for the plan's object.
    const auto holderName = [&](std::int32_t entry) -> std::string_view {
        if (order::IsMissingSlot(entry)) return missing_.RowOf(entry).name;
        return objectAt(entry).name;
    };
    // The refusals for taken rows come first. An unnumbered object has no holder, so its holder
    // name is left empty.
    std::vector<PlacementRefusal> refusals;
    for (const Placement::Taken& taken : placement.taken)
        refusals.push_back({objectAt(taken.sourceRow).number, objectAt(taken.sourceRow).name, holderName(taken.holder)});
    for (const std::int32_t sourceRow : placement.unnumbered)
        refusals.push_back({objectAt(sourceRow).number, objectAt(sourceRow).name, {}});
    return session::PlacementMessage(refusals, FirstSlotNumber(), LastPlaceableNumber);
}

// Whether the row's object stands at its own number. Negative entries name no object and are not
// kept. The sum is made in 64 bits, so a large row cannot overflow it.
bool Session::IsKept(std::int32_t row) const {
    const std::int32_t entry = destination_.Entries()[static_cast<std::size_t>(row)];
    return entry >= 0 &&
           static_cast<std::int64_t>(banks_.Objects()[static_cast<std::size_t>(entry)].number) ==
               static_cast<std::int64_t>(row) + FirstSlotNumber();
}

SourceRowText Session::SourceRow(std::size_t row) const {
    const std::size_t index = ObjectOfSourceRow(row);
    const pc3::PC3Object& object = banks_.Objects()[index];
    return {object.number, object.name, banks_.ShownName(banks_.BankOf(index)), used_.IsUsed(index),
            objectMarks_.Of(banks_, index)};
}

order::RowCells Session::DestinationRow(std::int32_t row) const {
    return destination_.Cells(row, banks_.Objects(), FirstSlotNumber(), missing_.Names());
}

// A missing slot shows its source bank's name once that bank has been read, and until then the
// name made from the plan's paths. A blank slot has no bank.
std::string_view Session::DestinationBank(std::int32_t row) const {
    const std::int32_t entry = destination_.Entries()[static_cast<std::size_t>(row)];
    if (entry == order::BlankSlot) return {};
    if (order::IsMissingSlot(entry)) {
        const MissingRows::Bank& bank = missing_.BankOf(entry);
        return bank.source ? std::string_view(banks_.ShownName(*bank.source)) : std::string_view(bank.shownName);
    }
    return banks_.ShownName(banks_.BankOf(static_cast<std::size_t>(entry)));
}

order::RowName Session::SourceNames() const {
    // The function holds `this`, so it must not outlive the session. It looks the row up when
    // called, and so follows the filter of that moment.
    return [this](std::int32_t row) -> std::optional<std::string_view> {
        return banks_.Objects()[ObjectOfSourceRow(static_cast<std::size_t>(row))].name;
    };
}

order::RowName Session::DestinationNames() const {
    return [this](std::int32_t row) -> std::optional<std::string_view> {
        const std::int32_t entry = destination_.Entries()[static_cast<std::size_t>(row)];
        // A blank slot gives no name at all, which differs from an object whose name is empty.
        if (entry == order::BlankSlot) return std::nullopt;
        if (order::IsMissingSlot(entry)) return std::string_view(missing_.RowOf(entry).name);
        return banks_.Objects()[static_cast<std::size_t>(entry)].name;
    };
}

plan::Plan Session::DestinationPlan() const { return PlanOfEntries(banks_, missing_, destination_.Entries()); }

void Session::MarkPlanSaved(const std::string& path) {
    MarkSaved();
    planPath_ = path;
    // Changed marks compare the list with the plan that was opened, so they end with the save.
    // Missing marks come from the entries themselves and remain.
    marks_.clear();
    markedEntries_.clear();
}

// The plan's banks must have been added to `banks_` already, with `readings` in the plan's order.
PlanOpening Session::PutPlanRows(const plan::Plan& plan, const std::string& path, std::vector<BankReading> readings,
                                 bool sourcesAdded) {
    PlanOpening opening;
    opening.resolution = ResolvePlanRows(plan, banks_, readings, missing_);
    opening.readings = std::move(readings);
    opening.sourcesAdded = sourcesAdded;
    opening.message = ResolutionMessage(plan, opening.resolution);
    const std::uint64_t stepBefore = destination_.LastStep();
    opening.change = destination_.ReplaceEntries(opening.resolution.Entries(), order::NoRow);
    // Recorded only when the replacement made a step, and before `planPath_` is set below, so that
    // Undo finds the former path. A step number that no opening made would tie the path to some
    // other edit.
    if (destination_.LastStep() != stepBefore) planSteps_.push_back({destination_.LastStep(), planPath_, path});

    // The list as opened is the saved state to compare later edits with.
    savedEntries_ = destination_.Entries();
    planPath_ = path;
    // Cleared first because MarkChanged only adds marks, and those of the former plan must not
    // carry over.
    markedEntries_.clear();
    marks_.clear();
    MarkChanged(opening.resolution);
    if (!filter_.Empty()) Refilter();
    return opening;
}

// Earlier marks are kept, so LocateBank can add to those of the opened plan. Each mark is stored
// with the entry it was made for, which lets DestinationMark tell whether the row still holds it.
void Session::MarkChanged(const plan::Resolution& resolution) {
    const std::vector<std::int32_t>& entries = destination_.Entries();
    marks_.resize(entries.size(), RowMark::None);
    markedEntries_.resize(entries.size(), order::BlankSlot);
    for (std::size_t row = 0; row < resolution.rows.size() && row < entries.size(); ++row) {
        if (resolution.rows[row].status != plan::RowStatus::Changed) continue;
        marks_[row] = RowMark::Changed;
        markedEntries_[row] = entries[row];
    }
}

std::vector<std::size_t> Session::UnreadBanks() const {
    // One flag per bank, so a bank named by many rows is listed once, in ascending order. The
    // results are indexes into `missing_`, as LocateBank takes them.
    std::vector<bool> named(missing_.BankCount(), false);
    for (const std::int32_t entry : destination_.Entries())
        if (order::IsMissingSlot(entry) && !missing_.BankOf(entry).source) named[missing_.RowOf(entry).bank] = true;
    std::vector<std::size_t> banks;
    for (std::size_t bank = 0; bank < named.size(); ++bank)
        if (named[bank]) banks.push_back(bank);
    return banks;
}

std::optional<std::size_t> Session::UnreadBankOf(std::int32_t row) const {
    if (row < 0 || row >= destination_.Count()) return std::nullopt;
    const std::int32_t entry = destination_.Entries()[static_cast<std::size_t>(row)];
    // A row missing from a bank that was read has no unread bank either: there is no file left to
    // locate for it.
    if (!order::IsMissingSlot(entry) || missing_.BankOf(entry).source) return std::nullopt;
    return missing_.RowOf(entry).bank;
}

// `bank` is an index from UnreadBanks or UnreadBankOf. The plan's path and the saved entries stay
// as they are, since this edits the open plan rather than opening another.
PlanOpening Session::LocateBank(std::size_t bank, const std::string& path, const KeepPainting& keepPainting) {
    PlanOpening located;
    const std::size_t sourcesBefore = banks_.Objects().GetCount();
    LocatedRows rows = FindRowsInBank(bank, path, destination_.Entries(), banks_, missing_, keepPainting);
    // Copied out because the reading is moved away on the next line.
    const BankReading::Outcome outcome = rows.reading.outcome;
    located.readings.push_back(std::move(rows.reading));
    // Compares object counts, so a bank that was listed already, or one that brought no objects,
    // reports false.
    located.sourcesAdded = banks_.Objects().GetCount() != sourcesBefore;
    // After a failed reading `rows.entries` is empty; going on would clear the destination.
    if (outcome != BankReading::Outcome::Added && outcome != BankReading::Outcome::ListedAlready) return located;
    located.message = ResolutionMessage(rows.plan, rows.resolution);
    located.change = destination_.ReplaceEntries(std::move(rows.entries), order::NoRow);
    located.resolution = std::move(rows.resolution);
    MarkChanged(located.resolution);
    if (!filter_.Empty()) Refilter();
    return located;
}

RowMark Session::DestinationMark(std::int32_t row) const {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || row >= destination_.Count()) return RowMark::None;
    if (order::IsMissingSlot(destination_.Entries()[at])) return RowMark::Missing;
    if (at >= marks_.size()) return RowMark::None;
    // A mark shows only while its row holds the entry it was made for. If row 2 was marked with
    // entry 14 and a move puts entry 9 there, the mark is hidden, and it shows again once 14 is
    // back in row 2.
    return destination_.Entries()[at] == markedEntries_[at] ? marks_[at] : RowMark::None;
}

bool Session::HasDestinationMarks() const {
    // Missing slots are counted by `used_`, so the rows are gone through only for the other marks.
    // `marks_` may be longer than the list by now; DestinationMark gives None for rows past its
    // end.
    if (used_.MissingSlots() > 0) return true;
    for (std::size_t row = 0; row < marks_.size(); ++row)
        if (DestinationMark(static_cast<std::int32_t>(row)) != RowMark::None) return true;
    return false;
}

plan::ContentsList Session::DestinationContents(std::string title) const {
    const std::vector<std::int32_t>& entries = destination_.Entries();
    return ContentsOf(std::move(title), entries, banks_.Objects(), banks_.Count() > 1, FirstSlotNumber(),
                      [&](std::size_t row) -> std::string_view {
                          return DestinationBank(static_cast<std::int32_t>(row));
                      });
}

}  // namespace session
