// The session's rules without a display: banks as they are added, the rows
// that turn grey and back through every kind of edit, type to find over
// both lists, and the names the banks are shown by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "bank_names.h"
#include "export.h"
#include "kind_counts.h"
#include "messages.h"
#include "path_names.h"
#include "pc3_reader.h"
#include "session.h"
#include "session_test_support.h"

using namespace order;
using namespace session;

namespace {

using bank_builder::MakeRecord;

// A Session built with mode 0 lists records of this type, one built with mode 1 lists those of
// SetupType. The other kind stays unlisted but is still counted for the message about an empty
// list.
constexpr std::uint32_t ProgramType = 0x8A;
constexpr std::uint32_t SetupType = 0x9B;

// A bank of Programs with these names, numbered from `first`.
bank_builder::Bytes Programs(const std::vector<std::string>& names, std::int32_t first = 1) {
    std::vector<bank_builder::Bytes> records;
    // The numbers rise by one per name, so Programs({"Grand Piano", "Pad"}, 7) gives records 7 and
    // 8. Two banks can thus hold the same name under different numbers.
    for (const std::string& name : names) records.push_back(MakeRecord(ProgramType, first++, name, 4));
    return bank_builder::MakeBank(records);
}

using SessionRules = BankFolderTest;

}  // namespace

TEST_F(SessionRules, EveryFileIsReadOneWayAndToldByName) {
    const std::string sound = Write("work/A.PC3", Programs({"Grand Piano", "Strings"}));
    bank_builder::Bytes cut = Programs({"Bass", "Cut"});
    cut.resize(cut.size() - 6);  // the last record runs past the end
    const std::string damaged = Write("work/Damaged.PC3", cut);
    const std::string setups = Write("Setups.PC3", bank_builder::MakeBank({MakeRecord(SetupType, 1, "Live", 4)}));
    const std::string notPC3 = Write("notes.txt", {'h', 'e', 'l', 'l', 'o'});
    const std::string missing = folder / "nosuch.PC3";
    const std::string sameFileAgain = folder.Path() + "/work/./A.PC3";

    using Outcome = BankReading::Outcome;
    const struct {
        std::string path;
        Outcome outcome;
        std::size_t listed;
        std::size_t banks;  // listed afterwards
        std::string message;
    } steps[] = {
        {sound, Outcome::Added, 2, 1, ""},
        {damaged, Outcome::Added, 1, 2,
         "The file \"" + damaged + "\" is damaged: reading stopped at byte " + std::to_string(36 + 29) +
             " (a record running past the end of the file). 1 Program was read and is listed."},
        {sameFileAgain, Outcome::ListedAlready, 0, 2, "The file \"" + sound + "\" is listed already."},
        // then the system's own reason, in its own words
        {missing, Outcome::CannotOpen, 0, 2, "Cannot open the file \"" + missing + "\": "},
        {notPC3, Outcome::NotPC3, 0, 2,
         "The file \"" + notPC3 + "\" is not a PC3 file: it does not begin with COOL."},
        {setups, Outcome::Added, 0, 3, "The file \"" + setups + "\" holds no Programs. It holds 1 Setup."},
    };
    Session session(pc3::ObjectKind::Programs);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.path);
        const BankReading reading = session.AddSourceFile(step.path);
        EXPECT_EQ(reading.outcome, step.outcome);
        EXPECT_EQ(reading.listed, step.listed);
        EXPECT_EQ(session.SourceFiles().Count(), step.banks);
        const std::string message = session.ReadingMessage(reading);
        if (step.outcome == Outcome::CannotOpen) {
            EXPECT_EQ(message.substr(0, step.message.size()), step.message);
            EXPECT_GT(message.size(), step.message.size() + 5) << message;
        } else {
            EXPECT_EQ(message, step.message);
        }
    }
    EXPECT_EQ(session.SourceObjects().GetCount(), 3u);
    EXPECT_EQ(session.SourceFilePath(), sound);  // the first given: the dialogs start in its folder
    EXPECT_EQ(session.SourceRow(2).name, "Bass");
    EXPECT_EQ(session.SourceRow(2).bank, "Damaged.PC3");
}

TEST_F(SessionRules, AnOnlyFileSaysThisFile) {
    const std::string setups = Write("Setups.PC3", bank_builder::MakeBank({MakeRecord(SetupType, 1, "Live", 4)}));
    Session session(pc3::ObjectKind::Programs);
    EXPECT_EQ(session.ReadingMessage(session.AddSourceFile(setups)), "This file holds no Programs. It holds 1 Setup.");
    Session setupSession(pc3::ObjectKind::Setups);
    EXPECT_EQ(setupSession.ReadingMessage(setupSession.AddSourceFile(setups)), "");
    EXPECT_EQ(setupSession.SourceObjects().GetCount(), 1u);
}

// Source rows 0 and 3 hold the same object (equal from byte 8 on) in two
// banks; a row is grey while the destination holds it or its twin.
TEST_F(SessionRules, UsedRowsFollowEveryEditUndoAndRedo) {
    Session session(pc3::ObjectKind::Programs);
    (void)session.AddSourceFile(Write("A.PC3", Programs({"Grand Piano", "Strings", "Bass"})));
    (void)session.AddSourceFile(Write("B.PC3", Programs({"Grand Piano", "Pad"}, 7)));
    using Edit = std::function<void()>;
    const struct {
        const char* edit;
        Edit apply;
        std::vector<bool> used;
    } steps[] = {
        {"nothing yet", [] {}, {false, false, false, false, false}},
        {"copy rows 1 and 3", [&] { (void)session.Copy({1, 3}, NoRow); }, {true, true, false, true, false}},
        {"drop row 4 before row 0", [&] { (void)session.Insert({4}, 0, NoRow); }, {true, true, false, true, true}},
        {"remove the Grand Piano", [&] { (void)session.Remove(2); }, {false, true, false, false, true}},
        {"undo", [&] { (void)session.Undo(NoRow); }, {true, true, false, true, true}},
        {"redo", [&] { (void)session.Redo(NoRow); }, {false, true, false, false, true}},
        {"insert a blank", [&] { (void)session.InsertBlank(NoRow); }, {false, true, false, false, true}},
        {"copy all", [&] { (void)session.CopyAll(NoRow); }, {true, true, true, true, true}},
        {"undo twice", [&] {
             (void)session.Undo(NoRow);
             (void)session.Undo(NoRow);
         }, {false, true, false, false, true}},
        {"sort", [&] { (void)session.SortAlpha(NoRow); }, {false, true, false, false, true}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.edit);
        step.apply();
        EXPECT_EQ(UsedRows(session), step.used);
    }
    EXPECT_TRUE(session.TakeUsedChanged());
    EXPECT_FALSE(session.TakeUsedChanged());
}

// Objects of a bank added later join the groups: a twin of a row already in
// the destination is grey from the start.
TEST_F(SessionRules, ABankAddedLaterShowsItsUsedTwins) {
    Session session(pc3::ObjectKind::Programs);
    (void)session.AddSourceFile(Write("A.PC3", Programs({"Grand Piano", "Strings"})));
    (void)session.Copy({0}, NoRow);
    (void)session.AddSourceFile(Write("B.PC3", Programs({"Strings", "Grand Piano"}, 2)));
    EXPECT_EQ(UsedRows(session), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(session.DestinationBank(0), "A.PC3");
}

TEST_F(SessionRules, TypeToFindSearchesWhatEachListShows) {
    Session session(pc3::ObjectKind::Programs);
    (void)session.AddSourceFile(Write("A.PC3", Programs({"Grand Piano", "Brass Section", "\xDE" "orn", "bass"})));
    (void)session.Copy({3, 1}, NoRow);
    (void)session.InsertBlank(0);
    const struct {
        const char* text;
        bool source;
        std::int32_t from;
        std::int32_t row;
    } cases[] = {
        {"brass", true, -1, 1},
        {"BRASS", true, 2, 1},   // wraps to the top
        {"\xFE", true, -1, 2},   // a Latin-1 letter in the other case
        {"piano", true, -1, 0},  // contained, not at the start
        {"bass", false, -1, 1},  // row 0 is the blank
        {"brass", false, -1, 2},
        {"organ", false, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RowName names = c.source ? session.SourceNames() : session.DestinationNames();
        const auto rows = c.source ? static_cast<std::int32_t>(session.SourceObjects().GetCount())
                                   : session.DestinationOrder().Count();
        EXPECT_EQ(FindRow(c.text, names, rows, c.from), c.row);
    }
}

TEST(BankNames, SameFileNamesShowTheFoldersThatTellThemApart) {
    const struct {
        std::vector<std::string> paths;
        std::vector<std::string> shown;
    } cases[] = {
        {{"/home/u/A.PC3"}, {"A.PC3"}},
        {{"/home/u/work/A.PC3", "/home/u/other/A.PC3", "/home/u/B.PC3"}, {"work/A.PC3", "other/A.PC3", "B.PC3"}},
        {{"/x/live/A.PC3", "/y/live/A.PC3"}, {"x/live/A.PC3", "y/live/A.PC3"}},
        {{"/home/u/./work/A.PC3", "/home/u/other/./A.PC3"}, {"work/A.PC3", "other/A.PC3"}},
        {{"/x/sub/../A.PC3", "/y/sub/./../A.PC3"}, {"x/A.PC3", "y/A.PC3"}},
    };
    // Shown with the system's separators.
    const auto separated = [](std::vector<std::string> names) {
        for (std::string& name : names) std::replace(name.begin(), name.end(), '/', platform::files::PreferredSeparator);
        return names;
    };
    for (const auto& c : cases) EXPECT_EQ(ShownBankNames(c.paths), separated(c.shown));
#ifndef _WIN32  // where a path from the root has no drive
    EXPECT_EQ(ShownBankNames({"/A.PC3", "/u/A.PC3"}), (std::vector<std::string>{"/A.PC3", "u/A.PC3"}));
#endif
    // A relative path is named as the file it names, whatever the current
    // folder: as its absolute path is.
    const std::string current = platform::files::CurrentFolder();
    const char separator = platform::files::PreferredSeparator;
    const std::string here = current.substr(platform::files::NameStart(current));
    EXPECT_EQ(ShownBankNames({"A.PC3", std::string("w") + separator + "A.PC3"}),
              (std::vector<std::string>{here + separator + "A.PC3", std::string("w") + separator + "A.PC3"}));
}

// Only parts that are exactly one dot are dropped. A ".." stays, because /a may be a link and
// /a/../b then need not be /b. A lone "." stays too, as dropping it would leave no path.
TEST(BankNames, PathsAreShownWithoutDotParts) {
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"work/./A.PC3", "work/A.PC3"}, {"./A.PC3", "A.PC3"},      {"/a/././b", "/a/b"},
        {"/a/../b", "/a/../b"},         {"/a/.hidden", "/a/.hidden"}, {".", "."},
        {"a./b", "a./b"},               {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::files::WithoutDotParts(c.path), c.shown) << c.path;
}

TEST_F(SessionRules, AnExportCountsAsSavedWork) {
    Session session(pc3::ObjectKind::Programs);
    (void)session.AddSourceFile(Write("A.PC3", Programs({"Grand Piano", "Strings"})));
    EXPECT_FALSE(session.HasUnsavedWork());
    (void)session.Copy({1}, NoRow);
    EXPECT_TRUE(session.HasUnsavedWork());
    ASSERT_FALSE(session.Export(folder / "EXPORT.PC3"));
    EXPECT_FALSE(session.HasUnsavedWork());
    (void)session.InsertBlank(NoRow);
    EXPECT_TRUE(session.HasUnsavedWork());
    // Emptied after the export: closing loses nothing.
    (void)session.Remove(1);
    (void)session.Remove(0);
    EXPECT_FALSE(session.HasUnsavedWork());
}

// The export both front ends run: over a file that holds what it does not
// write, Refuse fails before the replace and leaves the file as it was,
// Replace writes it; a file that loses nothing is replaced under either.
TEST_F(SessionRules, TheExportsLossPolicyDecidesOverATargetThatWouldLoseRecords) {
    SourceBanks banks(pc3::ObjectKind::Programs);
    (void)banks.Add(Write("A.PC3", Programs({"Grand Piano", "Strings"})), false);
    const bank_builder::Bytes keeps = Programs({"Strings"});
    const bank_builder::Bytes loses =
        bank_builder::MakeBank({MakeRecord(ProgramType, 1, "Strings", 4), MakeRecord(SetupType, 1, "Live", 4)});
    const struct {
        const char* what;
        bank_builder::Bytes target;
        LossPolicy policy;
        std::string failure;  // the reason, empty when the export is written
    } cases[] = {
        {"refused", loses, LossPolicy::Refuse,
         "holds 1 Setup that this export does not write; use --drop-others to replace it anyway"},
        {"replaced anyway", loses, LossPolicy::Replace, ""},
        {"nothing lost", keeps, LossPolicy::Refuse, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = Write("T.PC3", c.target);
        const platform::MaybeFailure failure = ExportEntries(target, {{banks, {1}}}, 1, c.policy);
        EXPECT_EQ(failure ? failure->reason : "", c.failure);
        if (failure) {
            EXPECT_EQ(failure->step, platform::Step::Preparing);
            EXPECT_EQ(failure->code, 0);
            EXPECT_EQ(failure->path, target);
        }
        pc3::PC3ObjectArray setups;
        const pc3::PC3ReadReport after = pc3::ReadPC3File(target, pc3::TypeByte(pc3::ObjectKind::Setups), setups);
        EXPECT_EQ(pc3::CountKinds(after).programs, 1u);
        EXPECT_EQ(setups.GetCount(), failure ? 1u : 0u);  // the Setup stays only where the export was refused
    }
}

// Paths in the messages both front ends show are text: a control byte in a
// file name cannot break a line or reach a terminal as a command.
TEST(Messages, PathsShowTheirControlBytesEscaped) {
    const std::string path = "/b/\x1b]0;x\a\nA\\.PC3";
    const std::string shown = platform::files::IsSeparator('\\') ? "/b/\\x1b]0;x\\x07\\nA\\.PC3"
                                                                 : "/b/\\x1b]0;x\\x07\\nA\\\\.PC3";
    BankReading reading;
    reading.path = path;
    reading.outcome = BankReading::Outcome::CannotOpen;
    reading.report.failure = platform::Failure{platform::Step::Opening, path, "No such file or directory", 2};
    EXPECT_EQ(ReadingMessage(reading, pc3::ObjectKind::Programs, true),
              "Cannot open the file \"" + shown + "\": No such file or directory");
    reading.outcome = BankReading::Outcome::ListedAlready;
    EXPECT_EQ(ReadingMessage(reading, pc3::ObjectKind::Programs, true), "The file \"" + shown + "\" is listed already.");
    EXPECT_EQ(PlanFailureMessage({platform::Step::Opening, path, "Permission denied", 13}),
              "Cannot open the plan \"" + shown + "\": Permission denied");
}
