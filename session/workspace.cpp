/*
 * Runs the actions that concern both kinds of object over the two sessions, one for Programs and
 * one for Setups, while shown_ picks the one whose readings and messages the user gets. Source
 * files go into both sessions together, so that a bank has the same index in each. Rows are
 * refiltered once after a batch of files, not after each. Exporting and saving a plan mark the
 * sessions as saved only after the file was written.
 */
#include "workspace.h"

#include <algorithm>

#include "contents.h"
#include "export.h"
#include "messages.h"
#include "plan_file.h"

namespace session {

namespace {

// Programs come first wherever both kinds are handled, which sets their order in exports, messages
// and contents lists.
constexpr pc3::ObjectKind BothKinds[] = {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups};

}  // namespace

Workspace::Workspace(pc3::ObjectKind shownFirst) : shown_(shownFirst) {}

BankReading Workspace::AddSourceFile(const std::string& path, platform::files::FileKinds kinds) {
    // Keeps the first path ever given, even if reading it then fails.
    if (sourceFilePath_.empty()) sourceFilePath_ = path;
    SourceBanks::BothReadings readings = Session::AddSourceFileToBoth(path, programs_, setups_, kinds, keepPainting_);
    Refilter();
    // Each reading counts its own kind, so the caller gets the one that fits the list on show.
    return shown_ == pc3::ObjectKind::Programs ? std::move(readings.programs) : std::move(readings.setups);
}

PlanOpening Workspace::LocateBank(std::size_t bank, const std::string& path) {
    const std::size_t sourcesBefore = Current().SourceObjects().GetCount();
    BankReading reading = AddSourceFile(path, platform::files::FileKinds::RegularOnly);
    PlanOpening located = Current().LocateBank(bank, std::move(reading));
    // Compares array sizes rather than trusting the outcome: a file listed already, or one without
    // objects of this kind, adds no rows.
    located.sourcesAdded = Current().SourceObjects().GetCount() != sourcesBefore;
    return located;
}

FolderReading Workspace::AddFolder(const std::string& folder, const std::function<bool(const FolderProgress&)>& goOn) {
    FolderReading reading = session::AddFolder(
        folder,
        [&](const std::string& path) {
            if (sourceFilePath_.empty()) sourceFilePath_ = path;
            // Only regular files: a pipe or a device under the folder is never waited for.
            // Read in place: the window paints at each update of the folder's
            // progress, and a thread for each of a thousand small banks would
            // cost three times the processor time of reading them.
            SourceBanks::BothReadings readings = Session::AddSourceFileToBoth(
                path, programs_, setups_, platform::files::FileKinds::RegularOnly);
            return shown_ == pc3::ObjectKind::Programs ? std::move(readings.programs) : std::move(readings.setups);
        },
        goOn);
    // Once for the whole folder, as filtering after each file would go over all the rows again
    // every time.
    Refilter();
    return reading;
}

platform::MaybeFailure Workspace::OpenLibrary(const std::string& path) {
    platform::Expected<library::Library> opened = library::Library::Open(path);
    if (!opened) return opened.Error();
    // Both sessions share one library object, so neither works on a copy of its own.
    const auto shared = std::make_shared<library::Library>(std::move(*opened));
    for (const pc3::ObjectKind kind : BothKinds)
        if (platform::MaybeFailure failure = Of(kind).UseLibrary(shared)) {
            // If the Setups fail after the Programs took the library, both are given none, so that
            // one kind is not left using it alone.
            for (const pc3::ObjectKind each : BothKinds) (void)Of(each).UseLibrary(nullptr);
            return failure;
        }
    return std::nullopt;
}

void Workspace::Refilter() {
    for (const pc3::ObjectKind kind : BothKinds) Of(kind).Refilter();
}

std::string Workspace::ReadingMessage(const BankReading& reading) const { return Current().ReadingMessage(reading); }

ExportedKinds Workspace::Kinds() const {
    ExportedKinds kinds;
    for (const pc3::ObjectKind kind : BothKinds)
        kinds.push_back({Of(kind).SourceFiles(), Of(kind).DestinationOrder().Entries()});
    return kinds;
}

pc3::TargetLosses Workspace::LossesReplacing(const std::string& path) const {
    return session::LossesReplacing(path, Kinds());
}

platform::MaybeFailure Workspace::Export(const std::string& path) {
    // On failure nothing is marked, so the work still counts as unsaved and the earlier export
    // path stays.
    platform::MaybeFailure failure = ExportEntries(path, Kinds(), Current().FirstSlotNumber(), LossPolicy::Replace);
    if (failure) return failure;
    for (const pc3::ObjectKind kind : BothKinds) Of(kind).MarkSaved();
    exportPath_ = path;
    return failure;
}

pc3::KindCounts Workspace::ObjectsWritten() const {
    pc3::KindCounts written;
    for (const pc3::ObjectKind kind : BothKinds) {
        const std::vector<std::int32_t>& entries = Of(kind).DestinationOrder().Entries();
        // Entries from 0 up are indices of source objects; negative ones stand for slots without
        // one. Rows are counted, not distinct objects: entries 4, -1, 4 give 2.
        const auto objects = static_cast<std::uint64_t>(
            std::count_if(entries.begin(), entries.end(), [](std::int32_t entry) { return entry >= 0; }));
        (kind == pc3::ObjectKind::Programs ? written.programs : written.setups) = objects;
    }
    return written;
}

bool Workspace::HasUnsavedWork() const {
    for (const pc3::ObjectKind kind : BothKinds)
        if (Of(kind).HasUnsavedWork()) return true;
    return false;
}

platform::MaybeFailure Workspace::SavePlan(const std::string& path) {
    const plan::Plan joined = plan::JoinedPlan(programs_.DestinationPlan(), setups_.DestinationPlan(), shown_);
    platform::MaybeFailure failure = plan::WritePlanFile(joined, path);
    if (failure) return failure;
    // The file holds both destinations, so both sessions take its path and count as saved.
    for (const pc3::ObjectKind kind : BothKinds) Of(kind).MarkPlanSaved(path);
    return failure;
}

// The shown kind's plan wins. The other's is used when the shown kind has none, as after opening a
// plan of one kind and switching to the other.
const std::string& Workspace::PlanPath() const {
    const std::string& shown = Current().PlanPath();
    return shown.empty() ? Of(shown_ == pc3::ObjectKind::Programs ? pc3::ObjectKind::Setups : pc3::ObjectKind::Programs).PlanPath()
                         : shown;
}

// The order matters: the plan is read first, so that a failure changes nothing; then all its
// banks, since its rows are looked for in them; then the rows are put in place, and last the lists
// are filtered.
WorkspacePlanOpening Workspace::OpenPlan(const std::string& path, platform::files::FileKinds kinds) {
    WorkspacePlanOpening opening;
    platform::Expected<plan::Plan> plan = ReadAside(keepPainting_, [&] { return plan::ReadPlanFile(path, kinds); });
    if (!plan) {
        opening.failure = plan.Error();
        return opening;
    }
    std::size_t sourcesBefore[2];
    // The kind's value serves as the index, here and for `readings` below, where 0 is the Programs
    // and 1 the Setups.
    for (const pc3::ObjectKind kind : BothKinds)
        sourcesBefore[static_cast<std::size_t>(kind)] = Of(kind).SourceObjects().GetCount();
    if (sourceFilePath_.empty() && !plan->banks.empty()) sourceFilePath_ = plan->banks.front();
    std::vector<BankReading> readings[2];
    for (const std::string& bank : plan->banks) {
        // A path from a plan is never a pipe or a device to wait for.
        SourceBanks::BothReadings both = Session::AddSourceFileToBoth(
            bank, programs_, setups_, platform::files::FileKinds::RegularOnly, keepPainting_);
        readings[0].push_back(std::move(both.programs));
        readings[1].push_back(std::move(both.setups));
    }
    // A plan of one kind leaves the other kind's destination as it is.
    for (const pc3::ObjectKind kind : plan->Kinds()) {
        const auto at = static_cast<std::size_t>(kind);
        // The readings are copied, not moved, because the shown kind's are handed to the caller at
        // the end. The false is only a placeholder, set properly once this loop is done.
        opening.Of(kind) = Of(kind).PutPlanRows(plan->OfKind(kind), path, readings[at], false);
        const std::string& message = opening.Of(kind).message;
        if (message.empty()) continue;
        if (!opening.message.empty()) opening.message += "\n";
        // The kind is named only when the plan holds both; otherwise it is clear whose rows are
        // meant.
        opening.message += plan->HoldsBothKinds() ? pc3::KindName(kind) + std::string(": ") + message : message;
    }
    // The banks were added to both kinds, whose rows the plan holds or not.
    for (const pc3::ObjectKind kind : BothKinds)
        opening.Of(kind).sourcesAdded = Of(kind).SourceObjects().GetCount() != sourcesBefore[static_cast<std::size_t>(kind)];
    // Comes after the rows are in place, because a filter for unused objects depends on what the
    // destinations now hold.
    Refilter();
    // A plan of one kind brings that kind to the front. This goes before the next line, which
    // picks the readings by shown_.
    if (!plan->HoldsBothKinds()) shown_ = plan->kind;
    opening.readings = std::move(readings[static_cast<std::size_t>(shown_)]);
    return opening;
}

std::string Workspace::ContentsTitle() const {
    // A source bank never titles the list, for it is not the bank the list shows.
    const std::string& titlePath = !exportPath_.empty() ? exportPath_ : PlanPath();
    // Falls back to a fixed title while nothing has been exported and no plan saved or opened.
    return titlePath.empty() ? std::string("Velmorin contents list") : FileNameOf(titlePath);
}

std::vector<plan::ContentsList> Workspace::ContentsLists() const {
    const std::string title = ContentsTitle();
    // Each kind that has rows, under its name; with none, the kind shown, as it always was.
    std::vector<plan::ContentsList> lists;
    for (const pc3::ObjectKind kind : BothKinds) {
        if (Of(kind).DestinationOrder().Count() == 0) continue;
        lists.push_back(Of(kind).DestinationContents(title));
        lists.back().heading = pc3::KindName(kind);
    }
    // Keeps the result from being empty. This list gets no heading here, unlike those above.
    if (lists.empty()) lists.push_back(Current().DestinationContents(title));
    return lists;
}

platform::MaybeFailure Workspace::WriteContentsList(const std::string& path, plan::ContentsFormat format) const {
    return plan::WriteContentsFile(ContentsLists(), format, path);
}

}  // namespace session
