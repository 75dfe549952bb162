// The filter, the favourites and tags, and whole folders, as the session
// runs them for both front ends, without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bank_builder.h"
#include "messages.h"
#include "name_search.h"
#include "path_names.h"
#include "session.h"
#include "workspace.h"
#include "session_test_support.h"

using namespace session;

namespace {

using bank_builder::MakeRecord;

// The type word given to every record Programs builds. The workspaces below are opened for
// ObjectKind::Programs, so these records are the ones that get listed.
constexpr std::uint32_t ProgramType = 0x8A;

// Numbers run upward from first, so Programs({"Organ", "Strings"}, 40) makes records 40 and 41.
// Records built here with the same name count as one object even under different numbers, and the
// tests of used rows and of marks rely on that.
bank_builder::Bytes Programs(const std::vector<std::string>& names, std::int32_t first = 1) {
    std::vector<bank_builder::Bytes> records;
    for (const std::string& name : names) records.push_back(MakeRecord(ProgramType, first++, name, 4));
    return bank_builder::MakeBank(records);
}

// The names of the source rows shown, in order.
std::vector<std::string> ShownNames(const Session& session) {
    std::vector<std::string> names;
    // SourceRowCount and SourceRow both speak of the filtered list, so row is a position among the
    // shown rows, not an index into the bank.
    for (std::size_t row = 0; row < session.SourceRowCount(); ++row)
        names.emplace_back(session.SourceRow(row).name);
    return names;
}

using FilterSession = BankFolderTest;

}  // namespace

TEST(SourceFilterRules, WordsFoldingTagsAndBoxes) {
    // "Warm" is stored with a capital and found by the typed "warm", so tags are compared without
    // regard to case, as names are.
    const library::Marks tagged{false, {"Warm", "pad"}};
    const library::Marks favourite{true, {}};
    struct Case {
        const char* text;
        bool unusedOnly, favouritesOnly;
        std::string name;
        // Null stands for an object with neither tags nor a favourite mark, so it can never pass
        // favouritesOnly.
        const library::Marks* marks;
        // Matters only with unusedOnly set: the first case is used and passes all the same.
        bool used;
        bool passes;
    } cases[] = {
        {"", false, false, "Anything", nullptr, true, true},
        {"str", false, false, "Big STRINGS", nullptr, false, true},
        {"  big   str ", false, false, "Big Strings", nullptr, false, true},  // each word, any spacing
        {"big brass", false, false, "Big Strings", nullptr, false, false},
        {"\xC9t\xC9", false, false, "\xE9t\xE9 Pad", nullptr, false, true},  // Latin-1 letters fold
        {"\xD7", false, false, "\xF7", nullptr, false, false},               // × and ÷ are no letters
        {"warm", false, false, "Strings", &tagged, false, true},             // a tag equal to a word
        {"war", false, false, "Strings", &tagged, false, false},             // a tag is matched whole
        {"str warm", false, false, "Strings", &tagged, false, true},         // one word by name, one by tag
        {"", true, false, "Strings", nullptr, true, false},
        {"", true, false, "Strings", nullptr, false, true},
        {"", false, true, "Strings", &tagged, false, false},
        {"", false, true, "Strings", &favourite, true, true},
        {"str", true, true, "Strings", &favourite, false, true},
    };
    for (const Case& c : cases) {
        const SourceFilter filter(c.text, c.unusedOnly, c.favouritesOnly);
        EXPECT_EQ(filter.Passes(c.name, c.marks, c.used), c.passes)
            << "'" << c.text << "' " << c.unusedOnly << c.favouritesOnly << " on '" << c.name << "'";
        // AppendFolded adds to what the string already holds, so each case needs a fresh one; a
        // shared string would still carry the names of earlier cases.
        std::string folded;
        order::AppendFolded(c.name, folded);
        // The two entry points must agree: Passes takes the name as written, PassesFolded one that
        // was folded beforehand.
        EXPECT_EQ(filter.PassesFolded(folded, c.marks, c.used), c.passes) << "folded: '" << c.text << "' on '" << c.name << "'";
    }
    // Spaces alone hold no word, so with both boxes clear nothing is left to filter by.
    EXPECT_TRUE(SourceFilter("   ", false, false).Empty());
}

TEST(SourceFilterRules, CountOfRowsShown) {
    EXPECT_EQ(ShownCountText(37, 6012), "37 of 6,012");
    EXPECT_EQ(ShownCountText(0, 0), "0 of 0");
    EXPECT_EQ(ShownCountText(999, 1000000), "999 of 1,000,000");
}

TEST_F(FilterSession, EmptyFilterShowsEveryRowAsWithout) {
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    workspace.AddSourceFile(Write("A.PC3", Programs({"Strings", "Piano", "Str Pad"})));
    const std::vector<std::string> all{"Strings", "Piano", "Str Pad"};
    EXPECT_EQ(ShownNames(session), all);
    // A narrowing filter comes first, so that the default one has to bring Piano back rather than
    // merely leave the list as it was.
    session.SetFilter(SourceFilter("str", false, false));
    session.SetFilter(SourceFilter());
    EXPECT_EQ(ShownNames(session), all);
    EXPECT_EQ(session.ShownCountText(), "3 of 3");
    // With NoRow the copies go to the end of the destination, which is empty here.
    session.CopyAll(order::NoRow);
    EXPECT_EQ(session.DestinationOrder().Entries(), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST_F(FilterSession, CommandsActOnTheRowsShown) {
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    workspace.AddSourceFile(Write("A.PC3", Programs({"Strings", "Piano", "Str Pad", "Organ"})));
    session.SetFilter(SourceFilter("str", false, false));
    EXPECT_EQ(ShownNames(session), (std::vector<std::string>{"Strings", "Str Pad"}));
    EXPECT_EQ(session.ShownCountText(), "2 of 4");
    // Shown row 1 is "Str Pad", the third record of the bank, hence number 3 and not 2.
    const SourceRowText row = session.SourceRow(1);
    EXPECT_EQ(row.number, 3) << "a row shows its object's own number";

    // Commands take shown positions but the destination stores source indexes: shown row 1 is
    // source entry 2, so 2 is what gets stored.
    session.Copy({1}, order::NoRow);
    EXPECT_EQ(session.DestinationOrder().Entries(), (std::vector<std::int32_t>{2}));
    // Only the two shown rows, entries 0 and 2, are added behind the 2 already there. An object
    // may stand in the destination more than once.
    session.CopyAll(order::NoRow);
    EXPECT_EQ(session.DestinationOrder().Entries(), (std::vector<std::int32_t>{2, 0, 2}));
    session.Insert({0}, 0, order::NoRow);
    EXPECT_EQ(session.DestinationOrder().Entries()[0], 0);
    // The search runs over the shown names as well: "Str Pad" is found at row 1, though it is
    // entry 2 of the bank.
    EXPECT_EQ(order::FindRow("pad", session.SourceNames(), static_cast<std::int32_t>(session.SourceRowCount()), -1), 1);

    // A bank added while the filter is on shows its matching rows too.
    workspace.AddSourceFile(Write("B.PC3", Programs({"Bass", "Strings 2"})));
    EXPECT_EQ(ShownNames(session), (std::vector<std::string>{"Strings", "Str Pad", "Strings 2"}));
}

TEST_F(FilterSession, UnusedOnlyByTheGreyRowRule) {
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    workspace.AddSourceFile(Write("A.PC3", Programs({"Strings", "Piano"})));
    workspace.AddSourceFile(Write("B.PC3", Programs({"Strings", "Organ"})));  // the same Strings again
    session.SetFilter(SourceFilter("", true, false));
    // Nothing was used when the filter was set, so all four rows were shown and row 0 is A's
    // Strings. The copy changes which rows count as used, and Refilter then applies the filter to
    // that new state.
    session.Copy({0}, order::NoRow);
    session.Refilter();
    EXPECT_EQ(ShownNames(session), (std::vector<std::string>{"Piano", "Organ"}))
        << "the copy in the other bank is used as well";
    // Undo empties the destination, so no object is used any more and all four rows pass again.
    session.Undo(order::NoRow);
    session.Refilter();
    EXPECT_EQ(session.SourceRowCount(), 4u);
}

// Marks belong to the object: found again in another bank that holds it
// under another number, and after its bank is renamed.
TEST_F(FilterSession, MarksFollowTheObjectIntoOtherBanksAndRenames) {
    const std::string libraryPath = folder / "data/library.sqlite";
    const std::string first = Write("A.PC3", Programs({"Strings", "Piano"}));
    {
        // This workspace ends with the block, before the bank is renamed and the library opened
        // again, so the marks found later must come from the library file and not from memory.
        Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
        // A MaybeFailure is true when it holds a failure, so ASSERT_FALSE means the call
        // succeeded.
        ASSERT_FALSE(workspace.OpenLibrary(libraryPath));
        workspace.AddSourceFile(first);
        // A Change lists the tags to add, then the tags to take away, then the favourite state.
        ASSERT_FALSE(session.ChangeMarks({0}, library::Change{{"warm"}, {}, true}));
        EXPECT_TRUE(session.SourceRow(0).marks && session.SourceRow(0).marks->favourite);
        EXPECT_EQ(session.SourceRow(1).marks, nullptr);
    }
    std::filesystem::rename(first, folder / "Renamed.PC3");
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    ASSERT_FALSE(workspace.OpenLibrary(libraryPath));
    workspace.AddSourceFile(Write("B.PC3", Programs({"Organ", "Strings"}, 40)));
    workspace.AddSourceFile(folder / "Renamed.PC3");
    // B gives rows 0 Organ and 1 Strings, the renamed bank rows 2 Strings and 3 Piano, so rows 1
    // and 2 are the same object under numbers 41 and 1.
    for (const std::size_t row : {1u, 2u}) {
        const SourceRowText shown = session.SourceRow(row);
        ASSERT_NE(shown.marks, nullptr) << row;
        EXPECT_EQ(*shown.marks, (library::Marks{true, {"warm"}})) << row;
    }
    session.SetFilter(SourceFilter("WARM", false, true));
    EXPECT_EQ(session.SourceRowCount(), 2u);
    // Taking the tag back from one copy takes it from the object.
    ASSERT_FALSE(session.ChangeMarks({0}, library::Change{{}, {"warm"}, false}));
    session.Refilter();
    // Only shown row 0, the copy in B, was changed, yet the copy in the renamed bank is gone from
    // the list too.
    EXPECT_EQ(session.SourceRowCount(), 0u);
    EXPECT_EQ(session.SourceRow(0).marks, nullptr);
}

TEST_F(FilterSession, LibraryThatCannotBeUsedLeavesTheWorkAlone) {
    const std::string damaged = folder / "library.sqlite";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the library is opened. They lack the header of an SQLite file, which gives the reason quoted
    // in the message below.
    std::ofstream(damaged) << std::string(200, 'x');
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    const platform::MaybeFailure failure = workspace.OpenLibrary(damaged);
    ASSERT_TRUE(failure);
    EXPECT_EQ(LibraryFailureMessage(*failure),
              "Cannot use the library of favourites and tags \"" + damaged +
                  "\": file is not a database. Favourites and tags are off until it can be used.");
    EXPECT_FALSE(session.LibraryOn());
    workspace.AddSourceFile(Write("A.PC3", Programs({"Strings"})));
    // With the library off, a change of marks reports no failure and marks nothing.
    EXPECT_FALSE(session.ChangeMarks({0}, library::Change{{"warm"}, {}, true}));
    EXPECT_EQ(session.SourceRow(0).marks, nullptr);
    session.SetFilter(SourceFilter("str", false, false));
    EXPECT_EQ(session.SourceRowCount(), 1u);
}

TEST_F(FilterSession, FolderReadInNameOrderWithOneSummary) {
    Write("banks/b.pc3", Programs({"B"}));
    Write("banks/A.PC3", Programs({"A"}));
    Write("banks/sub/C.Pc3", Programs({"C"}));
    Write("banks/sub dir/D.PC3", Programs({"D"}));
    Write("banks/notes.txt", {'n'});
    // The ending is right but the content is not: the file is listed by BanksUnder and turned down
    // only when it is read.
    Write("banks/fake.PC3", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'a', 'n', 'k'});
    bank_builder::Bytes cut = Programs({"E1", "E2"});
    // Cutting the last 6 bytes damages E2 but leaves E1 whole, so the bank is added with one
    // Program.
    cut.resize(cut.size() - 6);
    Write("banks/sub/E.PC3", cut);

    const platform::Expected<std::vector<std::string>> banks = BanksUnder(folder / "banks");
    ASSERT_TRUE(banks);
    std::vector<std::string> names;
    // 7 is the length of "/banks/", which leaves the path relative to the folder read.
    for (const std::string& path : *banks) names.push_back(path.substr(folder.Path().size() + 7));
    const std::string sub = std::string("sub") + platform::files::PreferredSeparator;
    // Case is ignored, so b.pc3 comes before fake.PC3. Folder names are compared as whole names:
    // in a plain comparison of paths the space would sort before the slash and put "sub dir" ahead
    // of "sub".
    EXPECT_EQ(names, (std::vector<std::string>{"A.PC3", "b.pc3", "fake.PC3", sub + "C.Pc3", sub + "E.PC3",
                                               "sub dir" + std::string(1, platform::files::PreferredSeparator) + "D.PC3"}));

    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    // Listed beforehand, so the folder reading meets this bank a second time and must not add its
    // rows again.
    workspace.AddSourceFile(folder / "banks/A.PC3");
    std::vector<FolderProgress> seen;
    const FolderReading reading = workspace.AddFolder(folder / "banks", [&](const FolderProgress& progress) {
        seen.push_back(progress);
        return true;
    });
    EXPECT_EQ(reading.files, 6u);
    // Of the 6 files, A.PC3 is listed already and fake.PC3 is no bank. The damaged E.PC3 still
    // counts as added.
    EXPECT_EQ(reading.added, 4u);
    // Progress is told once for each file, including those not added, and the last call already
    // carries the final object count.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back().objects, reading.objects);
    EXPECT_EQ(ShownNames(session), (std::vector<std::string>{"A", "B", "C", "E1", "D"}));
    EXPECT_EQ(FolderSummaryMessage(reading, pc3::ObjectKind::Programs),
              "2 files of 6 under \"" + folder.Path() + "/banks\" were not added:\nA.PC3: listed already\n"
              "fake.PC3: not a PC3 file: it does not begin with COOL\n\n1 file under \"" + folder.Path() +
                  "/banks\" is damaged; what was read before the damage is listed:\n" + sub +
                  "E.PC3: damaged; 1 Program listed");
}

TEST_F(FilterSession, FolderCancelledKeepsWhatWasRead) {
    for (const char* name : {"1.PC3", "2.PC3", "3.PC3"}) Write(std::string("banks/") + name, Programs({name}));
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    // The callback runs after each file, and returning false stops the reading. After 1.PC3 the
    // count is 1 and it goes on; after 2.PC3 it is 2 and it stops, so 3.PC3 is never read.
    const FolderReading reading =
        workspace.AddFolder(folder / "banks", [](const FolderProgress& progress) { return progress.filesRead < 2; });
    EXPECT_TRUE(reading.cancelled);
    EXPECT_EQ(ShownNames(session), (std::vector<std::string>{"1.PC3", "2.PC3"}));
    // Cancelling is not reported as a problem: with no file refused or damaged the summary is
    // empty.
    EXPECT_EQ(FolderSummaryMessage(reading, pc3::ObjectKind::Programs), "");

    const FolderReading missing = workspace.AddFolder(folder / "nosuch", [](const FolderProgress&) { return true; });
    ASSERT_TRUE(missing.failure);
    EXPECT_EQ(FolderSummaryMessage(missing, pc3::ObjectKind::Programs),
              "Cannot open the folder \"" + folder.Path() + "/nosuch\": " + missing.failure->reason);
    // The reason is taken from the failure itself instead of being spelled out, so only its
    // presence is checked here.
    EXPECT_FALSE(missing.failure->reason.empty());
}
