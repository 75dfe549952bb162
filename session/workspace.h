// What the window works on: one session per kind of object, one of them
// shown, with the source files, the export, the plans and the contents lists
// that cover both. Each kind keeps its own source rows, destination,
// history and used rows; switching the kind shown changes none of them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bank_folders.h"
#include "contents_list.h"
#include "export.h"
#include "failure.h"
#include "kind_counts.h"
#include "object_kind.h"
#include "read_aside.h"
#include "session.h"
#include "target_losses.h"

namespace session {

// How opening a plan went, for both kinds.
struct WorkspacePlanOpening {
    // Why the plan could not be opened (PlanFailureMessage words it). Nothing
    // changed then.
    platform::MaybeFailure failure;
    // How each of the plan's banks was read, in the plan's order, as the kind
    // shown tells it (ReadingMessage).
    std::vector<BankReading> readings;
    // The rows that moved, changed and went missing, of both kinds; empty when
    // every row was found as it was.
    std::string message;
    // Each kind's opening, by kind: its resolution and what its destination
    // list must do. A plan of one kind leaves the other kind's destination
    // as it is (its opening changes nothing), but its banks are added to
    // both kinds' sources (each kind's sourcesAdded).
    std::array<PlanOpening, 2> kinds;

    PlanOpening& Of(pc3::ObjectKind kind) { return kinds[static_cast<std::size_t>(kind)]; }
    const PlanOpening& Of(pc3::ObjectKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
};

class Workspace {
public:
    // The mode chosen at the start is the kind shown first.
    explicit Workspace(pc3::ObjectKind shownFirst);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    pc3::ObjectKind Shown() const { return shown_; }
    void Show(pc3::ObjectKind kind) { shown_ = kind; }

    // The session of the kind shown, and of either kind.
    Session& Current() { return Of(shown_); }
    const Session& Current() const { return Of(shown_); }
    Session& Of(pc3::ObjectKind kind) { return kind == pc3::ObjectKind::Programs ? programs_ : setups_; }
    const Session& Of(pc3::ObjectKind kind) const { return kind == pc3::ObjectKind::Programs ? programs_ : setups_; }

    // What the window does while a bank or a plan is read: every file the
    // workspace reads from then on is read aside (read_aside.h).
    void KeepPaintingWith(KeepPainting keepPainting) { keepPainting_ = std::move(keepPainting); }
    const KeepPainting& WhileReading() const { return keepPainting_; }

    // The first source file given: the dialogs start in its folder.
    const std::string& SourceFilePath() const { return sourceFilePath_; }

    // Reads a source file once and lists its objects of both kinds, each
    // after those of its kind listed already; a file listed already is not
    // read again. The reading is told as the kind shown sees it: a bank with
    // none of that kind gets today's message for it, even when it holds the
    // other kind. A file from a dialog or a drop must be a regular file
    // (FileKinds::RegularOnly); one named on the command line may be a pipe.
    BankReading AddSourceFile(const std::string& path,
                              platform::files::FileKinds kinds = platform::files::FileKinds::Any);
    // What to tell the user about that reading, or nothing.
    std::string ReadingMessage(const BankReading& reading) const;
    // Adds every bank under `folder` (bank_folders.h) to both kinds; the
    // reading counts the kind shown. FolderSummaryMessage words what to tell.
    FolderReading AddFolder(const std::string& folder, const std::function<bool(const FolderProgress&)>& goOn);

    // Opens the library of favourites and tags once for both kinds. A
    // library that cannot be opened leaves them off (LibraryFailureMessage
    // words the failure).
    [[nodiscard]] platform::MaybeFailure OpenLibrary(const std::string& path);

    // What an export to `path` would lose of the file there: records the
    // export of both kinds does not write.
    pc3::TargetLosses LossesReplacing(const std::string& path) const;
    // Writes one file: the Programs destination, each numbered by its row,
    // then the Setups destination, each numbered by its row. With one
    // destination empty, the file is that of the other alone. On success
    // both destinations count as saved.
    [[nodiscard]] platform::MaybeFailure Export(const std::string& path);
    // The objects an export writes now, by kind (blank and missing slots
    // write nothing).
    pc3::KindCounts ObjectsWritten() const;
    // Whether either destination holds what neither the last export nor the
    // last plan saved or opened holds.
    bool HasUnsavedWork() const;

    // Writes the plan of both destinations (a plan of one kind when the other
    // destination is empty, as one kind's plan was always written). On
    // success both count as saved and PlanPath() is `path`.
    [[nodiscard]] platform::MaybeFailure SavePlan(const std::string& path);
    // The plan that holds the kind shown, as its session tells it (Undo of
    // an opening takes it back), else the other kind's; empty before any.
    const std::string& PlanPath() const;
    // Reads the plan at `path`, adds its banks (each read once for both
    // kinds), and puts each kind's rows in place of that kind's destination,
    // one step of its history, with the marks of its changed and missing
    // rows; the kinds it holds count as saved, and their plan is `path`. A plan of one kind shows that
    // kind and leaves the other kind's destination as it is. A plan that
    // cannot be read changes nothing. A plan chosen in a dialog must be a
    // regular file (FileKinds).
    WorkspacePlanOpening OpenPlan(const std::string& path,
                                  platform::files::FileKinds kinds = platform::files::FileKinds::Any);

    // The title of the contents list: the last export's file name, else the
    // plan's, else "Velmorin contents list".
    std::string ContentsTitle() const;
    // The contents list of both destinations as the new bank numbers them,
    // each kind under its heading (one kind alone: as it always was).
    std::vector<plan::ContentsList> ContentsLists() const;
    [[nodiscard]] platform::MaybeFailure WriteContentsList(const std::string& path, plan::ContentsFormat format) const;

private:
    // Filters each kind's source rows again after banks were added.
    void Refilter();
    // Both kinds' destinations as the export writes them, Programs first.
    ExportedKinds Kinds() const;

    pc3::ObjectKind shown_;
    Session programs_{pc3::ObjectKind::Programs};
    Session setups_{pc3::ObjectKind::Setups};
    std::string sourceFilePath_;
    std::string exportPath_;  // the last export's target
    KeepPainting keepPainting_;
};

}  // namespace session
