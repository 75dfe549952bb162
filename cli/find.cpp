// find: the objects of the banks that the filter's rules find, as list
// prints them, with their tags.
#include <unordered_set>

#include "banks.h"
#include "block_writer.h"
#include "commands.h"
#include "messages.h"
#include "name_text.h"
#include "object_marks.h"
#include "plan_file.h"
#include "read_report.h"
#include "source_filter.h"

namespace cli {

namespace {

constexpr int ExitNoMatch = 1;
constexpr int ExitCannotRead = 2;  // as dupes and diff, whose 1 is a finding too

// Lets std::unordered_set hash a plan::Fingerprint through the library's own hasher. Equality is
// still the fingerprint's ==, so two equal ones must hash alike or the lookup would miss them.
struct HashFingerprint {
    std::size_t operator()(const plan::Fingerprint& f) const { return library::FingerprintHash{}(f); }
};
using FingerprintSet = std::unordered_set<plan::Fingerprint, HashFingerprint>;

// The objects the plan's rows hold: the destination whose objects are used.
std::optional<FingerprintSet> UsedInPlan(const std::string& planPath, pc3::ObjectKind kind, std::ostream& err) {
    // A failure is printed here and returned as nullopt, so the caller only has to stop. A plan
    // whose rows are all blank is no failure: it gives an empty set, and then no object counts as
    // used.
    const platform::Expected<plan::Plan> read = plan::ReadPlanFile(planPath);
    if (!read) {
        err << Program << ": " << session::PlanFailureMessage(read.Error()) << "\n";
        return std::nullopt;
    }
    // A plan of the other kind is refused rather than compared with objects it was not made for.
    // The hint is added only when Programs were asked for, since --setups is the switch that could
    // be missing.
    if (read->kind != kind) {
        err << Program << ": The plan \"" << planPath << "\" holds " << pc3::KindName(read->kind) << ", not "
            << pc3::KindName(kind) << (kind == pc3::ObjectKind::Programs ? " (give --setups)" : "") << "\n";
        return std::nullopt;
    }
    // Blank rows hold no object and are passed over; an object in several rows is kept once, as
    // only its presence matters.
    FingerprintSet used;
    for (const plan::PlanRow& row : read->rows)
        if (!row.blank) used.insert(row.fingerprint);
    return used;
}

// The tags one space apart, their bytes as they are.
std::string TagsBytes(const library::Marks* marks) {
    std::string bytes;
    // An object without marks gives an empty tags column, not a missing one. The tags "bass" and
    // "pad" would give "bass pad".
    if (marks == nullptr) return bytes;
    for (const std::string& tag : marks->tags) bytes += (bytes.empty() ? "" : " ") + tag;
    return bytes;
}

// Reads everything that can fail before the first line is printed: folders, plan, library, banks.
// Then one pass over the banks filters and prints, so exit status 2 comes with nothing on `out`.
int Find(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const pc3::ObjectKind kind = KindOf(line);
    // The first parameter is TEXT; the banks start at the second.
    const std::vector<std::string> given(line.parameters.begin() + 1, line.parameters.end());
    const std::optional<std::vector<std::string>> paths = WithFoldersOpened(InputPaths(given), err);
    if (!paths) return ExitCannotRead;

    std::optional<FingerprintSet> used;
    if (line.Has("unused-in")) {
        // When --unused-in is repeated, the last plan given is the one used.
        used = UsedInPlan(line.Values("unused-in").back(), kind, err);
        if (!used) return ExitCannotRead;
    }
    session::ObjectMarks marks(kind);
    const std::string libraryPath = LibraryPath(line);
    // A library that cannot be opened is reported but does not end the search or change its exit
    // status.
    if (!libraryPath.empty())
        if (const platform::MaybeFailure failure = marks.Open(libraryPath))
            err << Program << ": " << session::LibraryFailureMessage(*failure) << "\n";

    session::SourceBanks banks(kind);
    if (const platform::MaybeFailure failure = LoadBanks(banks, *paths, err)) {
        PrintFailure(err, *failure);
        return ExitCannotRead;
    }

    // Whether a plan was given is passed apart from its contents, so a plan that holds no objects
    // still switches the unused test on.
    const session::SourceFilter filter(line.parameters[0], used.has_value(), line.Has("favourites"));
    const bool csv = line.Has("csv");
    const NameForm form = NameFormOf(line);
    const char separator = csv ? ',' : '\t';
    BlockWriter lines(out);
    if (csv) lines.Add("position,number,name,tags\n");
    std::size_t found = 0;
    const pc3::PC3ObjectArray& objects = banks.Objects();
    for (std::size_t bank = 0; bank < banks.Count(); ++bank) {
        for (std::size_t position = 1; position <= banks[bank].objectCount; ++position) {
            // Positions count from 1 within a bank, while the index counts from 0 across all
            // banks: with firstObject 128, position 3 is index 130.
            const std::size_t index = banks[bank].firstObject + position - 1;
            const pc3::PC3Object& object = objects[index];
            const library::Marks* objectMarks = marks.Of(banks, index);
            // The fingerprint is computed only when there is a plan to look it up in.
            const bool isUsed = used && used->count(plan::FingerprintOf(object)) > 0;
            if (!filter.Passes(object.name, objectMarks, isUsed)) continue;
            ++found;
            // The bank's number is put first only when there are several banks. The third object
            // of the second bank, with stored number 7, starts "2:3" and then 7; with a single
            // bank it starts "3".
            std::string text = (banks.Count() > 1 ? std::to_string(bank + 1) + ":" : std::string()) +
                               std::to_string(position) + separator + std::to_string(object.number) + separator;
            // Tags are joined as raw bytes first, so that the escaping or quoting below is applied
            // once, to the whole column.
            const std::string tags = TagsBytes(objectMarks);
            text += csv ? CsvName(object.name, form) + separator + CsvName(tags, form)
                        : NameText(object.name, form) + separator + NameText(tags, form);
            lines.Add(text + "\n");
        }
    }
    lines.Flush();
    // The CSV header is not counted, so a search that printed only the header still returns
    // ExitNoMatch.
    return found > 0 ? ExitSuccess : ExitNoMatch;
}

}  // namespace

// Find takes parameters[0] as TEXT and the rest as banks, so TEXT must stay first and the repeated
// parameter last.
const Command FindObjectsCommand{
    "find",
    "prints the Programs (or Setups) of the BANKs whose name contains\n"
    "each word of TEXT, or that carry a tag equal to it, letters of\n"
    "either case alike, as list prints them, with their tags after a\n"
    "tab (--csv: as list --csv, with a tags column). A FOLDER stands\n"
    "for its PC3 files and those of its subfolders, in name order.\n"
    "--favourites finds favourites alone; --unused-in PLAN only those\n"
    "the plan's rows do not hold. TEXT \"\" finds every object. Exit\n"
    "status 0 when something was found, 1 when nothing was, 2 when a\n"
    "bank or the plan cannot be read. Favourites and tags come from the\n"
    "library (--library FILE names another).\n",
    {{"setups", nullptr, nullptr},
     {"favourites", nullptr, nullptr},
     {"unused-in", "PLAN", nullptr},
     {"csv", nullptr, nullptr},
     RawNamesOption,
     {"library", "FILE", nullptr}},
    {{"TEXT", false}, {"BANK|FOLDER", true}},
    false,
    Find,
};

}  // namespace cli
