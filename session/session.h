// What the window works on of one kind of object: the source banks and their
// objects, which of them are identical and how often the destination uses
// each, the destination order with its history, and the mode. The export,
// the plans and the contents lists cover both kinds, so the Workspace
// (workspace.h) runs them over its two sessions. Plain C++: the window shows
// a session and hands it the user's actions, and tests drive it without a
// display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contents_list.h"
#include "destination_order.h"
#include "bank_folders.h"
#include "failure.h"
#include "missing_rows.h"
#include "name_search.h"
#include "object_marks.h"
#include "object_kind.h"
#include "plan_file.h"
#include "plan_resolution.h"
#include "source_banks.h"
#include "source_filter.h"
#include "used_objects.h"

namespace session {

// What a source row shows.
struct SourceRowText {
    std::int32_t number = 0;  // the object's stored number
    std::string_view name;
    std::string_view bank;    // the bank's shown name
    bool used = false;        // the destination holds it, or an object equal to it
    const library::Marks* marks = nullptr;  // its favourite and tags, or nullptr when it has none
};

// What a destination row is marked with: the plan's object was changed
// (taken by name) when the plan was opened, or is missing (a missing slot).
enum class RowMark { None, Changed, Missing };

// How opening a plan went.
struct PlanOpening {
    // Why the plan could not be opened (PlanFailureMessage words it: the
    // file, the line and what is wrong). Nothing changed then.
    platform::MaybeFailure failure;
    // How each bank the plan had read went (PlanRows::readings): Added, or
    // a bank that could not be read (its rows are missing).
    // ReadingMessage() says what to tell of each.
    std::vector<BankReading> readings;
    bool sourcesAdded = false;  // new source rows were appended
    // The rows that moved, changed and went missing, by row number and
    // name; empty when every row was found as it was. Names are stored
    // bytes (ISO-8859-1), as the lists show them; the rest is ASCII.
    std::string message;
    plan::Resolution resolution;  // each row's status
    order::ListChange change;   // what the destination list must do
};

// What "Place at own numbers" did: the change of the destination, and the
// source rows it could not place, each with why.
struct Placement {
    order::ListChange change;
    struct Taken {
        std::int32_t sourceRow;  // the object not placed
        std::int32_t row;        // the destination row of its number
        std::int32_t holder;     // the entry that row holds
    };
    std::vector<Taken> taken;             // their row holds another object
    std::vector<std::int32_t> unnumbered; // a stored number with no row: below the first, or past the last
    bool AllPlaced() const { return taken.empty() && unnumbered.empty(); }
};

// The largest slot number a stored number may claim: a destination grown to
// it holds a million rows, and a stored number past it (any 32-bit number can
// stand in a file) is not placed.
constexpr std::int32_t LastPlaceableNumber = 1 << 20;

class Session {
public:
    // The mode, the kind of object, decides which records every bank gives.
    explicit Session(pc3::ObjectKind operatingMode);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    pc3::ObjectKind OperatingMode() const { return banks_.Kind(); }
    // The number of destination row 0.
    std::int32_t FirstSlotNumber() const { return 1; }

    // Reads a source file once into both sessions, Programs and Setups, which
    // must hold the same files, and lists its objects of each kind after
    // those listed already; a file listed already is not read again. Each
    // reading counts its own kind. The destinations, their selections and
    // their histories stay as they are. A file from a dialog or a drop must
    // be a regular file (FileKinds::RegularOnly); one named on the command
    // line may be a pipe. The caller refilters (Refilter()), once after the
    // last file it adds. With `keepPainting` the file is read aside.
    static SourceBanks::BothReadings AddSourceFileToBoth(
        const std::string& path, Session& programs, Session& setups,
        platform::files::FileKinds kinds = platform::files::FileKinds::Any, const KeepPainting& keepPainting = {});
    // What to tell the user about that reading, or nothing; it names the
    // file once several banks are listed.
    std::string ReadingMessage(const BankReading& reading) const;

    const SourceBanks& SourceFiles() const { return banks_; }
    const pc3::PC3ObjectArray& SourceObjects() const { return banks_.Objects(); }
    // The order being composed; the editing methods below change it, and
    // keep the used counts current.
    const order::SlotOrder& DestinationOrder() const { return destination_; }

    // The favourites and tags (object_marks.h), from the library the
    // workspace opened once for both kinds (Workspace::OpenLibrary).
    [[nodiscard]] platform::MaybeFailure UseLibrary(std::shared_ptr<library::Library> library);
    bool LibraryOn() const { return objectMarks_.On(); }
    bool AnySourceMarked() const { return objectMarks_.AnyOf(banks_); }
    // Changes the marks of the objects of source rows `sourceRows`.
    [[nodiscard]] platform::MaybeFailure ChangeMarks(const std::vector<std::int32_t>& sourceRows,
                                                     const library::Change& change);

    // The filter over the source list. The source rows the methods below
    // take and give are the rows it shows; with an empty filter, every
    // object in order, as without one. Rows are not filtered again by
    // themselves: Refilter() does, after edits and changed marks, and
    // adding banks does.
    void SetFilter(const SourceFilter& filter);
    const SourceFilter& Filter() const { return filter_; }
    void Refilter();
    std::size_t SourceRowCount() const;
    std::size_t ObjectOfSourceRow(std::size_t row) const { return filter_.Empty() ? row : shown_[row]; }
    // "37 of 6,012".
    std::string ShownCountText() const;

    // Editing the destination, as SlotOrder's operations of the same names:
    // `selected` is the destination list's selected row (or NoRow), and each
    // returns what the list must do to show the entries again.
    order::ListChange Copy(const std::vector<std::int32_t>& sourceRows, std::int32_t selected);
    order::ListChange CopyAll(std::int32_t selected);  // every source object
    order::ListChange Insert(const std::vector<std::int32_t>& sourceRows, std::int32_t at, std::int32_t selected);
    order::ListChange Move(std::int32_t from, std::int32_t to, std::int32_t selected);
    order::ListChange Up(std::int32_t selected);
    order::ListChange Down(std::int32_t selected);
    order::ListChange Remove(std::int32_t selected);
    order::ListChange InsertBlank(std::int32_t selected);
    order::ListChange SortAlpha(std::int32_t selected);  // by the source objects' names
    order::ListChange Undo(std::int32_t selected);
    order::ListChange Redo(std::int32_t selected);
    // Puts each source row at the destination row whose slot number is its
    // object's stored number, growing the destination with blank slots as
    // needed, as one step. A row that holds another object is not
    // overwritten, and a stored number below FirstSlotNumber() or past
    // LastPlaceableNumber has no row: those objects are not placed, and
    // PlacementMessage() names them. An object already at its row stays.
    Placement PlaceAtOwnNumbers(const std::vector<std::int32_t>& sourceRows, std::int32_t selected);
    // What to tell the user of the objects a placement left out; empty when
    // it placed them all.
    std::string PlacementMessage(const Placement& placement) const;
    // Whether destination row `row` holds an object whose stored number is
    // the row's slot number (the export keeps its number); the row must exist.
    bool IsKept(std::int32_t row) const;
    bool CanUndo() const { return destination_.CanUndo(); }
    bool CanRedo() const { return destination_.CanRedo(); }

    // The rows as the lists show them; the row must exist.
    SourceRowText SourceRow(std::size_t row) const;
    order::RowCells DestinationRow(std::int32_t row) const;
    // The shown name of the bank of destination row `row`, for a missing
    // slot the bank of the object meant; empty for a blank.
    std::string_view DestinationBank(std::int32_t row) const;
    // Whether any source row turned used or unused since the last call.
    bool TakeUsedChanged() { return used_.TakeChanged(); }

    // The names type to find searches.
    order::RowName SourceNames() const;
    order::RowName DestinationNames() const;

    // Whether closing would lose what neither the last export nor the last
    // plan saved or opened holds: at the start, any entry at all. An empty
    // destination loses nothing, unless it is a change to a plan.
    bool HasUnsavedWork() const {
        return destination_.Entries() != savedEntries_ && !(destination_.Entries().empty() && planPath_.empty());
    }
    // The destination as it is now counts as saved: exported, or (which also
    // clears the marks) saved in a plan.
    void MarkSaved() { savedEntries_ = destination_.Entries(); }
    // Saved in the plan at `path`, which PlanPath() then is.
    void MarkPlanSaved(const std::string& path);

    // Plans (docs/plan-format.md).
    //
    // The plan of the sources and the destination, as this kind's part of
    // the plan a save writes.
    plan::Plan DestinationPlan() const;
    // The plan last saved or opened; empty before any.
    const std::string& PlanPath() const { return planPath_; }

    // The second half of opening the plan at `path` (Workspace::OpenPlan
    // reads it and its banks), for this kind's part `plan`, whose banks were
    // read into the sources as `readings` tell: finds each row's object again
    // and puts the rows in place of the destination's as one step that Undo
    // takes back. Changed and missing rows are marked. The destination counts
    // as saved and PlanPath() is `path` until Undo takes the opening back
    // (and Redo makes it again). A row not found is a missing slot that
    // keeps the plan's row, so that saving the plan writes it as it was.
    PlanOpening PutPlanRows(const plan::Plan& plan, const std::string& path, std::vector<BankReading> readings,
                            bool sourcesAdded);

    // The banks of missing slots that could not be read, which the user may
    // locate: in the order their plans named them, each while a row of the
    // destination names it.
    std::vector<std::size_t> UnreadBanks() const;
    // The unread bank of destination row `row`, if it is a missing slot of one.
    std::optional<std::size_t> UnreadBankOf(std::int32_t row) const;
    // The path the plan gave unread bank `bank`.
    const std::string& UnreadBankPath(std::size_t bank) const { return missing_[bank].path; }
    // Reads the file at `path` as unread bank `bank` and finds its missing
    // slots again there by the plan's rules, as one step that Undo takes
    // back; changed rows are marked. The message tells the rows as an
    // opening does; the one reading tells how the file was read (nothing
    // changes when it could not be). With `keepPainting` the file is read aside.
    PlanOpening LocateBank(std::size_t bank, const std::string& path, const KeepPainting& keepPainting = {});

    // The mark of destination row `row`. A missing slot is marked missing
    // wherever it is. A changed mark belongs to its slot number: it shows
    // while that row holds the entry the opening of the plan put there, so
    // an edit that puts another entry there (or shortens the list past it)
    // ends it, and an Undo back to it shows it again. Saving the plan clears
    // every changed mark.
    RowMark DestinationMark(std::int32_t row) const;
    // Whether any row shows a mark now; costs what the marks hold, nothing
    // when there are none.
    bool HasDestinationMarks() const;

    // The contents list of the destination as the new bank will number it,
    // under `title` (Workspace::ContentsTitle gives it) and today's date.
    plan::ContentsList DestinationContents(std::string title) const;

private:
    std::vector<std::int32_t> ObjectsOfSourceRows(const std::vector<std::int32_t>& sourceRows) const;

    SourceBanks banks_;
    order::UsedObjects used_{banks_.Groups()};
    ObjectMarks objectMarks_{banks_.Kind()};
    SourceFilter filter_;
    std::vector<std::int32_t> shown_;  // the objects of the rows shown, while the filter is not empty
    // Every object's name folded once, back to back, for the filter.
    std::string foldedNames_;
    std::vector<std::size_t> foldedEnds_;
    order::SlotOrder destination_;
    std::vector<std::int32_t> savedEntries_;  // the destination as the last export or plan held it
    std::string planPath_;
    std::vector<RowMark> marks_;              // per row, as the plan's opening left them
    std::vector<std::int32_t> markedEntries_; // the entries the marks belong to
    MissingRows missing_;                     // what the missing slots stand for
    // Each opening of a plan that made a step: its step, and the plan
    // path before and after it, for Undo and Redo to set.
    struct PlanStep {
        std::uint64_t step;
        std::string before;
        std::string path;
    };
    std::vector<PlanStep> planSteps_;
    // Marks the rows of `resolution` that changed, one per destination row.
    void MarkChanged(const plan::Resolution& resolution);
};

}  // namespace session
