// The session's plans without a display: saving and opening, the one step
// Undo takes back, saved work for the close guard, the marks of changed and
// missing rows, and plans that change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "messages.h"
#include "pc3_reader.h"
#include "session_test_support.h"
#include "temp_folder.h"
#include "workspace.h"

using namespace order;
using namespace plan;
using namespace session;

namespace {

constexpr std::uint32_t ProgramType = 0x8A;

// What the window tells of a plan it could not open; empty when it opened.
std::string Told(const WorkspacePlanOpening& opening) {
    return opening.failure ? PlanFailureMessage(*opening.failure) : std::string();
}

// A bank of Programs by name and content tag (equal tags, equal identity).
bank_builder::Bytes Bank(const std::vector<std::pair<std::string, std::uint32_t>>& objects) {
    std::vector<bank_builder::Bytes> records;
    std::int32_t number = 1;
    for (const auto& [name, content] : objects) {
        bank_builder::Record record;
        record.typeWord = ProgramType;
        record.number = number++;
        record.name = name;
        record.dataBytes = 4;
        record.field8 = content;
        records.push_back(bank_builder::MakeRecord(record));
    }
    return bank_builder::MakeBank(records);
}

class SessionPlans : public BankFolderTest {
protected:
    std::string WriteText(const std::string& name, const std::string& text) {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// The destination as the list shows it, kept as the window keeps its list
// control: only by the ListChanges the session hands back.
struct ShownList {
    std::vector<std::string> rows;

    void Apply(const ListChange& change, const Session& session) {
        if (change.insertCount > 0)
            rows.insert(rows.begin() + change.insertAt, static_cast<std::size_t>(change.insertCount), "?");
        if (change.deleteAt != NoRow)
            rows.erase(rows.begin() + change.deleteAt, rows.begin() + change.deleteAt + change.deleteCount);
        for (std::int32_t row = change.rewriteFrom; row < change.rewriteTo; ++row)
            rows[static_cast<std::size_t>(row)] = std::string(session.DestinationRow(row).name);
    }
};

std::vector<RowMark> Marks(const Session& session) {
    std::vector<RowMark> marks;
    for (std::int32_t row = 0; row < session.DestinationOrder().Count(); ++row)
        marks.push_back(session.DestinationMark(row));
    return marks;
}

}  // namespace

// A plan saved from two banks opens in a new session as the same rows; a
// second opening replaces the rows as one step that Undo and Redo take back
// and forth, the list and the used rows following each step.
TEST_F(SessionPlans, SavedPlanOpensAsTheSameRowsInOneStep) {
    const std::string first = Write("banks/A.PC3", Bank({{"Piano", 1}, {"Pad", 2}, {"Bass", 3}}));
    TempFolder elsewhere;
    const std::string second = elsewhere / "B.PC3";
    ASSERT_TRUE(bank_builder::WriteBytes(second, Bank({{"Organ", 4}})));
    const std::string planPath = folder / "gig.vplan";
    {
        Workspace workspace(pc3::ObjectKind::Programs);
        Session& session = workspace.Current();
        (void)workspace.AddSourceFile(first);
        (void)workspace.AddSourceFile(second);
        (void)session.Copy({2, 3}, NoRow);
        (void)session.InsertBlank(1);
        EXPECT_TRUE(workspace.HasUnsavedWork());
        ASSERT_FALSE(workspace.SavePlan(planPath));
        EXPECT_FALSE(workspace.HasUnsavedWork());
        EXPECT_EQ(workspace.PlanPath(), planPath);
        (void)session.Remove(0);
        EXPECT_TRUE(workspace.HasUnsavedWork());
        // Emptying a plan's rows is a change to the plan.
        (void)session.Remove(0);
        (void)session.Remove(0);
        EXPECT_TRUE(workspace.HasUnsavedWork());
    }
    std::stringstream text;
    text << std::ifstream(planPath).rdbuf();
    EXPECT_NE(text.str().find("\nbank banks/A.PC3\nbank " + std::filesystem::u8path(second).generic_u8string() + "\n"),
              std::string::npos)
        << text.str();

    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    (void)workspace.AddSourceFile(Write("C.PC3", Bank({{"Lead", 5}, {"Pad", 2}})));
    ShownList shown;
    shown.Apply(session.CopyAll(NoRow), session);
    const std::vector<std::string> before = Names(session);

    const WorkspacePlanOpening opening = workspace.OpenPlan(planPath);
    ASSERT_EQ(Told(opening), "");
    EXPECT_EQ(opening.message, "");
    EXPECT_TRUE(opening.Of(pc3::ObjectKind::Programs).sourcesAdded);
    ASSERT_EQ(opening.readings.size(), 2u);
    EXPECT_EQ(opening.readings[0].outcome, BankReading::Outcome::Added);
    shown.Apply(opening.Of(pc3::ObjectKind::Programs).change, session);
    const std::vector<std::string> opened = {"Bass", "----------", "Organ"};
    EXPECT_EQ(Names(session), opened);
    EXPECT_EQ(shown.rows, opened);
    EXPECT_EQ(UsedRows(session), (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_FALSE(workspace.HasUnsavedWork());
    EXPECT_EQ(workspace.PlanPath(), planPath);
    EXPECT_EQ(Marks(session), std::vector<RowMark>(3, RowMark::None));

    shown.Apply(session.Undo(NoRow), session);
    EXPECT_EQ(Names(session), before);
    EXPECT_EQ(shown.rows, before);
    EXPECT_EQ(UsedRows(session), (std::vector<bool>{true, true, false, true, false, false}));  // C's Pad equals A's
    EXPECT_TRUE(workspace.HasUnsavedWork());
    shown.Apply(session.Redo(NoRow), session);
    EXPECT_EQ(shown.rows, opened);

    // Opening it again: its banks are listed already and used as they are.
    const WorkspacePlanOpening again = workspace.OpenPlan(planPath);
    EXPECT_FALSE(again.Of(pc3::ObjectKind::Programs).sourcesAdded);
    EXPECT_EQ(again.readings[1].outcome, BankReading::Outcome::ListedAlready);
    EXPECT_EQ(session.SourceFiles().Count(), 3u);
    EXPECT_EQ(Names(session), opened);
}

// Banks changed since the plan was saved: the message names each row, the
// changed rows are marked until their slot holds another entry (Undo shows
// the mark again) or the plan is saved; a missing row is a missing slot that
// shows its name and bank, stays marked wherever it goes, and is saved as
// the row it was.
TEST_F(SessionPlans, ChangedAndMissingRowsAreToldAndMarked) {
    const std::string bank = Write("A.PC3", Bank({{"Piano", 1}, {"Pad", 2}, {"Bass", 3}, {"Lead", 4}}));
    const std::string other = Write("B.PC3", Bank({{"Organ", 5}}));
    const std::string planPath = folder / "gig.vplan";
    {
        Workspace workspace(pc3::ObjectKind::Programs);
        Session& session = workspace.Current();
        (void)workspace.AddSourceFile(bank);
        (void)workspace.AddSourceFile(other);
        (void)session.Copy({0, 1, 2, 3, 4}, NoRow);
        ASSERT_FALSE(workspace.SavePlan(planPath));
    }
    // Piano moved to the end, Pad's bytes changed, Bass gone; B renamed.
    Write("A.PC3", Bank({{"Pad", 9}, {"Lead", 4}, {"Piano", 1}}));
    std::filesystem::rename(std::filesystem::u8path(other), std::filesystem::u8path(folder / "B2.PC3"));

    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    const WorkspacePlanOpening opening = workspace.OpenPlan(planPath);
    ASSERT_EQ(Told(opening), "");
    EXPECT_EQ(opening.readings[1].outcome, BankReading::Outcome::CannotOpen);
    const std::string told = "Moved in their bank, found by their bytes:\n"
                             "  row 1 \"Piano\"\n"
                             "  row 4 \"Lead\"\n"
                             "Changed, taken by their name:\n"
                             "  row 2 \"Pad\"\n"
                             "Missing, now blank slots:\n"
                             "  row 3 \"Bass\"\n"
                             "  row 5 \"Organ\"";
    EXPECT_EQ(opening.message, told);
    EXPECT_EQ(Names(session), (std::vector<std::string>{"Piano", "Pad", "Bass", "Lead", "Organ"}));
    EXPECT_EQ(session.DestinationBank(2), "A.PC3");
    EXPECT_EQ(session.DestinationBank(4), "B.PC3");
    EXPECT_EQ(UsedRows(session), (std::vector<bool>{true, true, true}));
    using M = RowMark;
    const std::vector<RowMark> marked = {M::None, M::Changed, M::Missing, M::None, M::Missing};
    EXPECT_EQ(Marks(session), marked);

    (void)session.Remove(0);  // every row moves up: Pad's slot holds another entry, the missing stay missing
    EXPECT_EQ(Marks(session), (std::vector<RowMark>{M::None, M::Missing, M::None, M::Missing}));
    (void)session.Undo(NoRow);
    EXPECT_EQ(Marks(session), marked);
    (void)session.Down(1);  // Pad and Bass swap slots
    EXPECT_EQ(Marks(session), (std::vector<RowMark>{M::None, M::Missing, M::None, M::None, M::Missing}));
    (void)session.Undo(NoRow);

    ASSERT_FALSE(workspace.SavePlan(planPath));
    EXPECT_EQ(Marks(session), (std::vector<RowMark>{M::None, M::None, M::Missing, M::None, M::Missing}));
    // Saved again, the plan holds what was found and what was not.
    Workspace later(pc3::ObjectKind::Programs);
    EXPECT_EQ(later.OpenPlan(planPath).message, "Missing, now blank slots:\n  row 3 \"Bass\"\n  row 5 \"Organ\"");
}

// What a plan knew survives an opening that could not find it all: a bank
// that cannot be read (first, in the middle, last) keeps its line in its
// place and its rows, a row missing from a bank that was read keeps its
// reference, and saving writes the plan as it was. The export takes the
// missing slots as blanks, their numbers used up.
TEST_F(SessionPlans, APlanWithBanksNotFoundIsSavedAsItWasOpened) {
    const std::string planPath = folder / "gig.vplan";
    // Rows: C's Pad, a blank, A's Piano, B's Piano, B's Pad; the numbers
    // exported once bank `unread` is gone and the next one lost its Pad.
    const struct {
        std::size_t unread;
        std::vector<std::string> exported;
    } cases[] = {{0, {"1", "", "", "4", ""}}, {1, {"", "", "3", "", ""}}, {2, {"", "", "3", "4", "5"}}};
    for (const auto& [unread, expected] : cases) {
        SCOPED_TRACE(unread);
        const std::string names[] = {"A.PC3", "B.PC3", "C.PC3"};
        std::string paths[3];
        for (std::uint32_t bank = 0; bank < 3; ++bank)
            paths[bank] = Write(names[bank], Bank({{"Piano" + std::to_string(bank), bank * 2 + 1},
                                                   {"Pad" + std::to_string(bank), bank * 2 + 2}}));
        {
            Workspace workspace(pc3::ObjectKind::Programs);
            Session& session = workspace.Current();
            for (const std::string& path : paths) (void)workspace.AddSourceFile(path);
            (void)session.Copy({5, 0, 2, 3}, NoRow);
            (void)session.InsertBlank(1);
            ASSERT_FALSE(workspace.SavePlan(planPath));
        }
        const std::string before = TextOf(planPath);
        std::filesystem::rename(std::filesystem::u8path(paths[unread]), std::filesystem::u8path(folder / "gone.PC3"));
        // In another bank, Pad is gone and nothing else has its name.
        const std::size_t changed = (unread + 1) % 3;
        Write(names[changed], Bank({{"Piano" + std::to_string(changed), static_cast<std::uint32_t>(changed) * 2 + 1}}));

        Workspace workspace(pc3::ObjectKind::Programs);
        Session& session = workspace.Current();
        const WorkspacePlanOpening opening = workspace.OpenPlan(planPath);
        ASSERT_EQ(Told(opening), "");
        ASSERT_EQ(session.SourceFiles().Count(), 2u);
        ASSERT_FALSE(workspace.SavePlan(planPath));
        EXPECT_EQ(TextOf(planPath), before);

        const std::string out = folder / "OUT.PC3";
        ASSERT_FALSE(workspace.Export(out));
        pc3::PC3ObjectArray written;
        ASSERT_FALSE(pc3::ReadPC3File(out, ProgramType, written).failure);
        std::vector<std::string> numbers(expected.size());
        for (std::size_t i = 0; i < written.GetCount(); ++i)
            numbers.at(static_cast<std::size_t>(written[i].number - 1)) = std::to_string(written[i].number);
        EXPECT_EQ(numbers, expected);
        std::filesystem::remove(std::filesystem::u8path(folder / "gone.PC3"));
    }
}

// A missing slot goes through every edit as an entry of its own: the sort
// places it by its name, Undo brings it back, and the used rows never count
// it.
TEST_F(SessionPlans, MissingSlotsGoThroughEveryEdit) {
    const std::string bank = Write("A.PC3", Bank({{"Bass", 1}, {"Pad", 2}}));
    const std::string other = Write("B.PC3", Bank({{"Cello", 3}, {"Alto", 4}}));
    const std::string planPath = folder / "gig.vplan";
    {
        Workspace workspace(pc3::ObjectKind::Programs);
        Session& session = workspace.Current();
        (void)workspace.AddSourceFile(bank);
        (void)workspace.AddSourceFile(other);
        (void)session.Copy({1, 2, 0, 3}, NoRow);
        (void)session.InsertBlank(0);
        ASSERT_FALSE(workspace.SavePlan(planPath));
    }
    std::filesystem::remove(std::filesystem::u8path(other));
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    ASSERT_EQ(Told(workspace.OpenPlan(planPath)), "");
    const std::vector<std::string> opened = {"----------", "Pad", "Cello", "Bass", "Alto"};
    ASSERT_EQ(Names(session), opened);
    EXPECT_EQ(UsedRows(session), (std::vector<bool>{true, true}));

    ShownList shown{opened};
    shown.Apply(session.SortAlpha(NoRow), session);
    const std::vector<std::string> sorted = {"Alto", "Bass", "Cello", "Pad", "----------"};
    EXPECT_EQ(Names(session), sorted);
    EXPECT_EQ(shown.rows, sorted);
    shown.Apply(session.Remove(2), session);  // Cello
    shown.Apply(session.Copy({1}, NoRow), session);
    shown.Apply(session.Move(0, NoRow, NoRow), session);  // Alto to the end
    EXPECT_EQ(shown.rows, (std::vector<std::string>{"Bass", "Pad", "----------", "Pad", "Alto"}));
    EXPECT_EQ(Marks(session)[4], RowMark::Missing);
    for (int step = 0; step < 4; ++step) shown.Apply(session.Undo(NoRow), session);
    EXPECT_EQ(shown.rows, opened);
    EXPECT_EQ(Names(session), opened);
    EXPECT_EQ(session.DestinationBank(2), "B.PC3");
    EXPECT_EQ(UsedRows(session), (std::vector<bool>{true, true}));
    (void)session.Remove(1);
    (void)session.Remove(2);
    EXPECT_EQ(UsedRows(session), (std::vector<bool>{false, false}));  // the missing slots left are no use of A
}

// "Locate bank": a bank that could not be read is read from the file the
// user names, and its rows are found there by the plan's rules, as one step
// that Undo takes back; a file that cannot be read changes nothing.
TEST_F(SessionPlans, ALocatedBankBringsItsRowsBack) {
    const std::string bank = Write("A.PC3", Bank({{"Piano", 1}}));
    const std::string other = Write("B.PC3", Bank({{"Organ", 2}, {"Strings", 3}, {"Choir", 4}}));
    const std::string planPath = folder / "gig.vplan";
    {
        Workspace workspace(pc3::ObjectKind::Programs);
        Session& session = workspace.Current();
        (void)workspace.AddSourceFile(bank);
        (void)workspace.AddSourceFile(other);
        (void)session.Copy({1, 0, 2, 3}, NoRow);
        ASSERT_FALSE(workspace.SavePlan(planPath));
    }
    std::filesystem::remove(std::filesystem::u8path(other));
    // Found again elsewhere: Organ as it was, Strings changed, Choir gone.
    const std::string found = Write("moved/B.PC3", Bank({{"Organ", 2}, {"Strings", 9}}));

    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    ASSERT_EQ(Told(workspace.OpenPlan(planPath)), "");
    const std::vector<std::size_t> unread = session.UnreadBanks();
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(session.UnreadBankOf(0), unread[0]);
    EXPECT_EQ(session.UnreadBankOf(1), std::nullopt);
    // The plan joins its bank to its folder with the system's separator.
    EXPECT_EQ(std::filesystem::u8path(session.UnreadBankPath(unread[0])).lexically_normal(),
              std::filesystem::u8path(other).lexically_normal());
    const std::vector<std::int32_t> opened = session.DestinationOrder().Entries();

    const PlanOpening failed = session.LocateBank(unread[0], folder / "none.PC3");
    EXPECT_EQ(failed.readings.at(0).outcome, BankReading::Outcome::CannotOpen);
    EXPECT_EQ(session.DestinationOrder().Entries(), opened);

    const PlanOpening located = session.LocateBank(unread[0], found);
    EXPECT_EQ(located.readings.at(0).outcome, BankReading::Outcome::Added);
    EXPECT_TRUE(located.sourcesAdded);
    EXPECT_EQ(located.message, "Changed, taken by their name:\n  row 3 \"Strings\"\n"
                               "Missing, now blank slots:\n  row 4 \"Choir\"");
    EXPECT_EQ(Names(session), (std::vector<std::string>{"Organ", "Piano", "Strings", "Choir"}));
    using M = RowMark;
    EXPECT_EQ(Marks(session), (std::vector<RowMark>{M::None, M::None, M::Changed, M::Missing}));
    EXPECT_EQ(session.DestinationBank(3), "B.PC3");  // the missing row is of the bank found now
    EXPECT_TRUE(session.UnreadBanks().empty());
    ASSERT_FALSE(workspace.SavePlan(planPath));
    EXPECT_NE(TextOf(planPath).find("\nbank moved/B.PC3\n"), std::string::npos) << TextOf(planPath);
    EXPECT_EQ(TextOf(planPath).find("\nbank B.PC3\n"), std::string::npos) << TextOf(planPath);

    (void)session.Undo(NoRow);
    EXPECT_EQ(session.DestinationOrder().Entries(), opened);
    EXPECT_EQ(session.UnreadBanks(), unread);
}

// Undo of an opening takes back which plan a save writes to, Redo brings it
// again; a plan opened over another gives the first back.
TEST_F(SessionPlans, UndoOfAnOpeningTakesBackThePlanPath) {
    const std::string bank = Write("A.PC3", Bank({{"Piano", 1}, {"Pad", 2}}));
    const std::string first = folder / "first.vplan";
    const std::string second = folder / "second.vplan";
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    (void)workspace.AddSourceFile(bank);
    (void)session.Copy({0}, NoRow);
    ASSERT_FALSE(workspace.SavePlan(first));
    (void)session.Copy({1}, NoRow);
    ASSERT_FALSE(workspace.SavePlan(second));

    Workspace fresh(pc3::ObjectKind::Programs);
    ASSERT_EQ(Told(fresh.OpenPlan(first)), "");
    EXPECT_EQ(fresh.PlanPath(), first);
    ASSERT_EQ(Told(fresh.OpenPlan(second)), "");
    EXPECT_EQ(fresh.PlanPath(), second);
    (void)fresh.Current().Undo(NoRow);
    EXPECT_EQ(fresh.PlanPath(), first);
    (void)fresh.Current().Undo(NoRow);
    EXPECT_EQ(fresh.PlanPath(), "");
    (void)fresh.Current().Redo(NoRow);
    EXPECT_EQ(fresh.PlanPath(), first);
    (void)fresh.Current().Undo(NoRow);
    (void)fresh.Current().Copy({1}, NoRow);  // a new step drops the redo: no plan comes back
    (void)fresh.Current().Undo(NoRow);
    EXPECT_EQ(fresh.PlanPath(), "");
}

// A plan that cannot be opened changes nothing: no source, no row, no step.
TEST_F(SessionPlans, APlanThatCannotBeOpenedChangesNothing) {
    const std::string bank = Write("A.PC3", Bank({{"Piano", 1}}));
    const struct {
        std::string path;
        std::string failure;
    } cases[] = {
        {WriteText("v3.vplan", "velmorin-plan 3\nmode Programs\nbank A.PC3\n"),
         "The plan \"" + folder / "v3.vplan" + "\" cannot be read: line 1: unknown version \"velmorin-plan 3\""},
        {WriteText("past.vplan", "velmorin-plan 1\nmode Programs\nbank A.PC3\nblank\n2 1 " + std::string(32, '0') +
                                     " Piano\n"),
         "The plan \"" + folder / "past.vplan" + "\" cannot be read: line 5: bank 2 is past the list of banks (1)"},
        {folder / "none.vplan", "Cannot open the plan \"" + folder / "none.vplan" + "\": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Workspace workspace(pc3::ObjectKind::Programs);
        Session& session = workspace.Current();
        (void)workspace.AddSourceFile(bank);
        (void)session.CopyAll(NoRow);
        const WorkspacePlanOpening opening = workspace.OpenPlan(c.path);
        EXPECT_EQ(Told(opening).rfind(c.failure, 0), 0u) << Told(opening);
        EXPECT_EQ(session.SourceFiles().Count(), 1u);
        EXPECT_EQ(session.DestinationOrder().Entries(), std::vector<std::int32_t>{0});
        (void)session.Undo(NoRow);
        EXPECT_FALSE(session.CanUndo());
        EXPECT_EQ(workspace.PlanPath(), "");
    }
}

// A plan that cannot be saved says so and leaves the work unsaved.
TEST_F(SessionPlans, AFailedSaveKeepsTheWorkUnsaved) {
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    (void)workspace.AddSourceFile(Write("A.PC3", Bank({{"Piano", 1}})));
    (void)session.CopyAll(NoRow);
    const platform::MaybeFailure failure = workspace.SavePlan(folder / "no/such/folder/gig.vplan");
    ASSERT_TRUE(failure);
    EXPECT_EQ(PlanFailureMessage(*failure, true).rfind("Cannot save the plan \"" + folder / "no/such/folder/gig.vplan" +
                                                        "\": ", 0),
              0u);
    EXPECT_TRUE(workspace.HasUnsavedWork());
    EXPECT_EQ(workspace.PlanPath(), "");
}

// The contents list is titled by the last export, else by the plan, never
// by a source bank, and shows the bank column with several banks.
TEST_F(SessionPlans, ContentsListTitleAndColumns) {
    Workspace workspace(pc3::ObjectKind::Programs);
    Session& session = workspace.Current();
    (void)workspace.AddSourceFile(Write("A.PC3", Bank({{"Piano", 1}})));
    (void)session.CopyAll(NoRow);
    (void)session.InsertBlank(NoRow);
    EXPECT_EQ(workspace.ContentsTitle(), "Velmorin contents list");
    ASSERT_FALSE(workspace.SavePlan(folder / "gig.vplan"));
    EXPECT_EQ(workspace.ContentsTitle(), "gig.vplan");
    ASSERT_FALSE(workspace.Export(folder / "GIG.PC3"));
    const ContentsList exported = session.DestinationContents(workspace.ContentsTitle());
    EXPECT_EQ(exported.title, "GIG.PC3");
    EXPECT_FALSE(exported.showBanks);
    EXPECT_EQ(ContentsText(workspace.ContentsLists(), ContentsFormat::Csv), "slot,name,number\n1,Piano,1\n2,,\n");
    ASSERT_FALSE(workspace.SavePlan(folder / "gig.vplan"));
    EXPECT_EQ(workspace.ContentsTitle(), "GIG.PC3");
    (void)workspace.AddSourceFile(Write("B.PC3", Bank({{"Organ", 2}})));
    const std::string path = folder / "list.csv";
    ASSERT_FALSE(workspace.WriteContentsList(path, ContentsFormat::Csv));
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    EXPECT_EQ(text.str(), "slot,name,bank,number\n1,Piano,A.PC3,1\n2,,,\n");
}
