// tag: favourites and tags of the objects named, changed in the library.
#include "banks.h"
#include "commands.h"
#include "item_list.h"
#include "messages.h"
#include "object_marks.h"
#include "read_report.h"

namespace cli {

namespace {

// The words after the banks: the last words that are items, leaving at
// least one bank before them.
std::size_t FirstItemWord(const std::vector<std::string>& words) {
    // Counts back from the end while words parse as items, and stops at 1 so the first word stays
    // a bank whatever it looks like. For a.pc3 b.pc3 2:7 all it goes from 4 to 2, the index of
    // 2:7. With no words it returns 0.
    std::size_t first = words.size();
    while (first > 1 && ParseItem(words[first - 1])) --first;
    return first;
}

int Tag(const CommandLine& line, std::ostream&, std::ostream& err) {
    library::Change change;
    change.add = line.Values("add");
    change.remove = line.Values("remove");
    if (line.Has("favourite")) change.favourite = true;
    if (line.Has("no-favourite")) change.favourite = false;
    // favourite has three states: unset, true and false. The test is for unset, so --no-favourite
    // alone is a change.
    if (change.add.empty() && change.remove.empty() && !change.favourite) {
        err << Program << ": tag needs --add TAG, --remove TAG, --favourite or --no-favourite\n";
        return ExitUsage;
    }
    // Tags to remove are checked like those to add, before any bank or the library is opened.
    for (const std::vector<std::string>* tags : {&change.add, &change.remove})
        for (const std::string& tag : *tags)
            if (const std::optional<std::string> problem = library::TagProblem(tag)) {
                err << Program << ": " << *problem << "\n";
                return ExitUsage;
            }

    const std::size_t firstItem = FirstItemWord(line.parameters);
    // Equal when the last word is no item, or when there is at most one word.
    if (firstItem == line.parameters.size()) {
        err << Program << ": tag needs an ITEM after the BANKs\n";
        return ExitUsage;
    }
    const std::vector<std::string> given(line.parameters.begin(), line.parameters.begin() + static_cast<std::ptrdiff_t>(firstItem));
    // Item bank numbers count these opened paths, not the words given: after a first FOLDER that
    // yields three files, the next BANK is number 4.
    const std::optional<std::vector<std::string>> paths = WithFoldersOpened(InputPaths(given), err);
    if (!paths) return ExitFailed;
    std::vector<Item> items;
    for (std::size_t i = firstItem; i < line.parameters.size(); ++i) {
        // The dereference holds because FirstItemWord accepted each of these words with the same
        // parser.
        const Item item = *ParseItem(line.parameters[i]);
        if (item.kind == Item::Blank) {
            err << Program << ": item 'blank': a blank slot holds no object to tag\n";
            return ExitUsage;
        }
        // 0 has to be refused here, as item.bank - 1 is used as an index further down.
        if (item.bank == 0 || item.bank > paths->size()) {
            err << Program << ": item '" << line.parameters[i] << "': there is no bank " << item.bank << "\n";
            return ExitUsage;
        }
        items.push_back(item);
    }

    const pc3::ObjectKind kind = KindOf(line);
    const std::string libraryPath = LibraryPath(line);
    // An empty path ends in failure here, as a change needs a file to go to; Tags takes it as no
    // tags.
    if (libraryPath.empty()) {
        err << Program << ": the system names no folder for the library; give --library FILE\n";
        return ExitFailed;
    }
    session::ObjectMarks marks(kind);
    if (const platform::MaybeFailure failure = marks.Open(libraryPath)) {
        err << Program << ": " << session::LibraryFailureMessage(*failure) << "\n";
        return ExitFailed;
    }
    session::SourceBanks banks(kind);
    if (const platform::MaybeFailure failure = LoadBanks(banks, *paths, err)) {
        PrintFailure(err, *failure);
        return ExitFailed;
    }

    // Indexes across all banks, gathered in full before marks.Change is called, so an item out of
    // range returns before any change is asked for.
    std::vector<std::size_t> objects;
    for (const Item& item : items) {
        const session::SourceBanks::Bank& bank = banks[item.bank - 1];
        // Only last needs the test, since ParseItem gives first from 1 up and no higher than last.
        // For all, last is left at 0 and the bank's count is used instead.
        if (item.kind != Item::All && item.last > bank.objectCount) {
            err << Program << ": item " << item.bankAsWritten << item.last << ": position out of range: " << bank.path
                << " has " << bank.objectCount << " " << pc3::KindName(kind) << "\n";
            return ExitFailed;
        }
        const std::size_t first = item.kind == Item::All ? 1 : item.first;
        const std::size_t last = item.kind == Item::All ? bank.objectCount : item.last;
        // Positions count from 1 within the bank: with firstObject 10, position 3 is object 12.
        // For all in an empty bank last is 0 and the loop adds nothing.
        for (std::size_t position = first; position <= last; ++position) objects.push_back(bank.firstObject + position - 1);
    }
    if (const platform::MaybeFailure failure = marks.Change(banks, objects, change)) {
        err << Program << ": " << session::LibraryFailureMessage(*failure) << "\n";
        return ExitFailed;
    }
    return ExitSuccess;
}

int Tags(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string libraryPath = LibraryPath(line);
    if (libraryPath.empty()) return ExitSuccess;  // no library, so no tag
    session::ObjectMarks marks(pc3::ObjectKind::Programs);
    platform::MaybeFailure failure = marks.Open(libraryPath);
    // TagCounts is called only on an opened library; a failed Open is put in the same type, so one
    // test below handles both errors.
    const auto counts = failure ? platform::Expected<std::vector<std::pair<std::string, std::size_t>>>(*failure)
                                : marks.TagCounts();
    if (!counts) {
        err << Program << ": " << session::LibraryFailureMessage(counts.Error()) << "\n";
        return ExitFailed;
    }
    for (const auto& [tag, count] : *counts) out << tag << '\t' << count << '\n';
    return ExitSuccess;
}

}  // namespace

// Banks and items reach Tag as one list of words; FirstItemWord splits them.
const Command TagCommand{
    "tag",
    "changes the library for the Programs (or Setups) that the ITEMs\n"
    "name in the BANKs, as export takes ITEMs (P, A..C, all, B:P, ...;\n"
    "bank B among the BANKs, a FOLDER standing for its PC3 files):\n"
    "--add TAG and --remove TAG add and remove a tag (one word),\n"
    "--favourite and --no-favourite make them favourites or not. A\n"
    "tag or favourite belongs to the object itself, in every bank that\n"
    "holds it. The change is made whole or not at all.\n",
    {{"setups", nullptr, nullptr},
     {"add", "TAG", nullptr},
     {"remove", "TAG", nullptr},
     {"favourite", nullptr, nullptr, "no-favourite"},
     {"no-favourite", nullptr, nullptr, "favourite"},
     {"library", "FILE", nullptr}},
    {{"BANK...", false}, {"ITEM", true}},
    false,
    Tag,
};

const Command TagsCommand{
    "tags",
    "prints every tag of the library with the number of objects that\n"
    "carry it, after a tab, one tag a line.\n",
    {{"library", "FILE", nullptr}},
    {},
    false,
    Tags,
};

}  // namespace cli
