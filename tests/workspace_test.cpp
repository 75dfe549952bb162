// The workspace of both kinds without a display: switching keeps each kind's
// work, one export and one plan of both kinds, Place at own numbers, and the
// contents list of both.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "bank_builder.h"
#include "export.h"
#include "export_test_support.h"
#include "messages.h"
#include "session_test_support.h"
#include "workspace.h"

using namespace order;
using namespace session;
using bank_builder::Bytes;
using pc3::ObjectKind;

namespace {

constexpr std::uint32_t ProgramType = 0x8A;
constexpr std::uint32_t SetupType = 0x9B;

Bytes Record(std::uint32_t type, std::int32_t number, const std::string& name, std::size_t dataBytes = 5) {
    return bank_builder::MakeRecord(type, number, name, dataBytes);
}

// The record as an export writes it at slot `slot`: type word and number
// rewritten, the rest its own.
Bytes Exported(Bytes record, std::uint32_t type, std::uint32_t slot) {
    const std::uint8_t head[8] = {0, 0, 0, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(slot >> 24),
                                  static_cast<std::uint8_t>(slot >> 16), static_cast<std::uint8_t>(slot >> 8),
                                  static_cast<std::uint8_t>(slot)};
    std::copy(head, head + 8, record.begin());
    return record;
}

class WorkspaceTest : public BankFolderTest {
protected:
    // A bank of both kinds and one record of another type, mixed: Programs
    // Piano, Organ, Bass; Setups Gig, Duo.
    const std::vector<Bytes> programs = {Record(ProgramType, 7, "Piano"), Record(ProgramType, 8, "Organ", 40),
                                         Record(ProgramType, 9, "Bass", 1)};
    const std::vector<Bytes> setups = {Record(SetupType, 3, "Gig", 12), Record(SetupType, 4, "Duo")};
    const std::string bank = Write("BOTH.PC3", bank_builder::MakeBank({programs[0], setups[0], Record(7, 1, "Other"),
                                                                     programs[1], setups[1], programs[2]}));
};

}  // namespace

// Each kind keeps its source rows, destination and history through any
// number of switches; the bank is read once and lists both kinds.
TEST_F(WorkspaceTest, SwitchingKeepsEachKindsDestinationAndHistory) {
    Workspace workspace(ObjectKind::Setups);
    const BankReading reading = workspace.AddSourceFile(bank);
    EXPECT_EQ(reading.outcome, BankReading::Outcome::Added);
    EXPECT_EQ(reading.listed, 2u);  // as the kind shown counts it
    EXPECT_EQ(workspace.Of(ObjectKind::Programs).SourceObjects().GetCount(), 3u);
    EXPECT_EQ(workspace.Of(ObjectKind::Setups).SourceObjects().GetCount(), 2u);
    EXPECT_EQ(workspace.AddSourceFile(bank).outcome, BankReading::Outcome::ListedAlready);
    EXPECT_EQ(workspace.Of(ObjectKind::Programs).SourceObjects().GetCount(), 3u);

    EXPECT_EQ(&workspace.Current(), &workspace.Of(ObjectKind::Setups));
    (void)workspace.Current().Copy({1, 0}, NoRow);
    workspace.Show(ObjectKind::Programs);
    EXPECT_EQ(&workspace.Current(), &workspace.Of(ObjectKind::Programs));
    EXPECT_TRUE(Names(workspace.Current()).empty());
    EXPECT_FALSE(workspace.Current().CanUndo());
    (void)workspace.Current().Copy({2}, NoRow);
    (void)workspace.Current().InsertBlank(NoRow);
    (void)workspace.Current().Undo(NoRow);
    EXPECT_EQ(UsedRows(workspace.Current()), (std::vector<bool>{false, false, true}));

    workspace.Show(ObjectKind::Setups);
    EXPECT_EQ(Names(workspace.Current()), (std::vector<std::string>{"Duo", "Gig"}));
    EXPECT_EQ(UsedRows(workspace.Current()), (std::vector<bool>{true, true}));
    (void)workspace.Current().Undo(NoRow);
    EXPECT_TRUE(Names(workspace.Current()).empty());
    EXPECT_TRUE(workspace.Current().CanRedo());

    workspace.Show(ObjectKind::Programs);
    EXPECT_EQ(Names(workspace.Current()), (std::vector<std::string>{"Bass"}));
    EXPECT_TRUE(workspace.Current().CanRedo());  // the blank undone above
    (void)workspace.Current().Redo(NoRow);
    EXPECT_EQ(Names(workspace.Current()), (std::vector<std::string>{"Bass", BlankSlotText}));
    EXPECT_TRUE(workspace.HasUnsavedWork());
}

// A bank without objects of the kind shown is told as it always was, though
// it holds the other kind; its objects of that kind are listed all the same.
TEST_F(WorkspaceTest, ABankWithoutTheKindShownIsToldForThatKind) {
    const std::string onlySetups = Write("SETUPS.PC3", bank_builder::MakeBank({setups[0]}));
    Workspace workspace(ObjectKind::Programs);
    const BankReading reading = workspace.AddSourceFile(onlySetups);
    EXPECT_EQ(workspace.ReadingMessage(reading), "This file holds no Programs. It holds 1 Setup.");
    EXPECT_EQ(workspace.Of(ObjectKind::Setups).SourceObjects().GetCount(), 1u);
}

// One file: the Programs numbered by their rows, then the Setups numbered by
// theirs, under one header; one kind alone is that kind's export as it always
// was, byte for byte.
TEST_F(WorkspaceTest, ExportWritesBothKindsEachNumberedByItsRows) {
    const struct {
        const char* what;
        std::vector<std::int32_t> programRows;  // source rows, or BlankSlot
        std::vector<std::int32_t> setupRows;
    } cases[] = {
        {"both, with blanks in both", {2, BlankSlot, 0}, {BlankSlot, 1, 1}},
        {"Programs alone", {1, 0}, {}},
        {"Setups alone", {}, {BlankSlot, 0}},
        {"neither", {}, {}},
        {"blank slots alone", {BlankSlot}, {BlankSlot, BlankSlot}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace workspace(ObjectKind::Programs);
        (void)workspace.AddSourceFile(bank);
        const auto fill = [&](ObjectKind kind, const std::vector<std::int32_t>& rows) {
            Session& session = workspace.Of(kind);
            for (const std::int32_t row : rows)
                (void)(row == BlankSlot ? session.InsertBlank(NoRow) : session.Copy({row}, NoRow));
        };
        fill(ObjectKind::Programs, c.programRows);
        fill(ObjectKind::Setups, c.setupRows);

        std::vector<Bytes> records;
        for (std::size_t row = 0; row < c.programRows.size(); ++row)
            if (c.programRows[row] != BlankSlot)
                records.push_back(Exported(programs[static_cast<std::size_t>(c.programRows[row])], ProgramType,
                                           static_cast<std::uint32_t>(row + 1)));
        for (std::size_t row = 0; row < c.setupRows.size(); ++row)
            if (c.setupRows[row] != BlankSlot)
                records.push_back(Exported(setups[static_cast<std::size_t>(c.setupRows[row])], SetupType,
                                           static_cast<std::uint32_t>(row + 1)));

        const std::string target = folder / "OUT.PC3";
        ASSERT_FALSE(workspace.Export(target));
        EXPECT_EQ(exporttest::ReadFileBytes(target), bank_builder::MakeBank(records));
        EXPECT_FALSE(workspace.HasUnsavedWork());

        // One kind alone: what that kind's own export writes.
        for (const ObjectKind kind : {ObjectKind::Programs, ObjectKind::Setups}) {
            if (workspace.Of(kind == ObjectKind::Programs ? ObjectKind::Setups : ObjectKind::Programs)
                    .DestinationOrder()
                    .Count() > 0)
                continue;
            const std::string alone = folder / "ALONE.PC3";
            const Session& only = workspace.Of(kind);
            ASSERT_FALSE(ExportEntries(alone, {{only.SourceFiles(), only.DestinationOrder().Entries()}},
                                       only.FirstSlotNumber(), LossPolicy::Replace));
            EXPECT_EQ(exporttest::ReadFileBytes(alone), exporttest::ReadFileBytes(target));
        }
    }
}

// The replace question counts what the export of both kinds does not write.
TEST_F(WorkspaceTest, LossesCountWhatTheExportOfBothKindsDoesNotWrite) {
    Workspace workspace(ObjectKind::Programs);
    (void)workspace.AddSourceFile(bank);
    (void)workspace.Of(ObjectKind::Programs).Copy({0, 1}, NoRow);
    EXPECT_EQ(workspace.LossesReplacing(bank).records.programs, 1u);  // Bass
    EXPECT_EQ(workspace.LossesReplacing(bank).records.setups, 2u);
    EXPECT_EQ(workspace.LossesReplacing(bank).records.others, 1u);
    (void)workspace.Of(ObjectKind::Setups).Copy({1}, NoRow);
    const pc3::TargetLosses losses = workspace.LossesReplacing(bank);
    EXPECT_EQ(losses.records.programs, 1u);
    EXPECT_EQ(losses.records.setups, 1u);  // Gig
    EXPECT_EQ(losses.records.others, 1u);
}

// Each object goes to the row of its stored number, the destination grown
// with blanks; a row taken, a number below 1 or past the last slot leaves
// the object out and is named in one message; the placement is one step.
TEST_F(WorkspaceTest, PlaceAtOwnNumbers) {
    const std::string numbered = Write(
        "NUMBERED.PC3",
        bank_builder::MakeBank({Record(ProgramType, 1, "One"), Record(ProgramType, 4, "Four"),
                                Record(ProgramType, 4, "Also four"), Record(ProgramType, 0, "Zero"),
                                Record(ProgramType, -3, "Minus"), Record(ProgramType, 2, "Two"),
                                Record(ProgramType, LastPlaceableNumber + 1, "Far")}));
    Workspace workspace(ObjectKind::Programs);
    Session& session = workspace.Current();
    (void)workspace.AddSourceFile(numbered);
    (void)session.Copy({5}, NoRow);  // "Two" at row 1, where "One" belongs

    const Placement placement = session.PlaceAtOwnNumbers({0, 1, 2, 3, 4, 6}, NoRow);
    EXPECT_EQ(Names(session), (std::vector<std::string>{"Two", BlankSlotText, BlankSlotText, "Four"}));
    EXPECT_EQ(placement.change.insertAt, 1);
    EXPECT_EQ(placement.change.insertCount, 3);
    EXPECT_EQ(placement.taken.size(), 2u);
    EXPECT_EQ(placement.unnumbered, (std::vector<std::int32_t>{3, 4, 6}));
    EXPECT_EQ(session.PlacementMessage(placement),
              "Not placed, their rows hold other objects: 1 \"One\" (row 1 holds \"Two\"), "
              "4 \"Also four\" (row 4 holds \"Four\").\n"
              "Not placed, a stored number below 1 has no row: 0 \"Zero\", -3 \"Minus\".\n"
              "Not placed, a stored number past 1048576 has no row: 1048577 \"Far\".");
    EXPECT_EQ(std::vector<bool>({session.IsKept(0), session.IsKept(1), session.IsKept(3)}),
              (std::vector<bool>{false, false, true}));

    // Placing again changes nothing: "Four" is at its row already.
    const Placement again = session.PlaceAtOwnNumbers({1}, NoRow);
    EXPECT_TRUE(again.AllPlaced());
    EXPECT_EQ(session.PlacementMessage(again), "");
    (void)session.Undo(NoRow);
    EXPECT_EQ(Names(session), (std::vector<std::string>{"Two"}));

    // A blank slot is a free row; no blanks are grown for an object left out.
    (void)session.InsertBlank(NoRow);
    const Placement intoBlank = session.PlaceAtOwnNumbers({5, 0, 6}, NoRow);
    EXPECT_EQ(Names(session), (std::vector<std::string>{"Two", "Two"}));
    EXPECT_EQ(intoBlank.taken.size(), 1u);
    EXPECT_TRUE(session.IsKept(1));
}

// A plan of both kinds round-trips; with one kind's destination empty it is
// the plan one kind always wrote, version 1 byte for byte.
TEST_F(WorkspaceTest, PlansOfBothKindsRoundTrip) {
    const std::string both = folder / "both.vplan";
    const std::string programsOnly = folder / "programs.vplan";
    {
        Workspace workspace(ObjectKind::Setups);
        (void)workspace.AddSourceFile(bank);
        (void)workspace.Of(ObjectKind::Programs).Copy({2, 0}, NoRow);
        (void)workspace.Of(ObjectKind::Programs).InsertBlank(1);
        ASSERT_FALSE(workspace.SavePlan(programsOnly));
        // The plan of one kind's destination alone, as one kind wrote it.
        Workspace alone(ObjectKind::Programs);
        (void)alone.AddSourceFile(bank);
        (void)alone.Current().Copy({2, 0}, NoRow);
        (void)alone.Current().InsertBlank(1);
        const std::string aloneplan = folder / "alone.vplan";
        ASSERT_FALSE(plan::WritePlanFile(alone.Current().DestinationPlan(), aloneplan));
        EXPECT_EQ(TextOf(programsOnly), TextOf(aloneplan));

        (void)workspace.Of(ObjectKind::Setups).Copy({1}, NoRow);
        (void)workspace.Of(ObjectKind::Setups).InsertBlank(NoRow);
        EXPECT_TRUE(workspace.HasUnsavedWork());
        ASSERT_FALSE(workspace.SavePlan(both));
        EXPECT_FALSE(workspace.HasUnsavedWork());
        EXPECT_EQ(workspace.PlanPath(), both);
    }
    const std::string fingerprint = TextOf(both).substr(TextOf(both).find("mode Setups\n1 2 ") + 16, 32);
    EXPECT_EQ(TextOf(both), "velmorin-plan 2\nbank BOTH.PC3\nmode Programs\n" +
                                TextOf(programsOnly).substr(TextOf(programsOnly).find("\nbank BOTH.PC3\n") + 15) +
                                "mode Setups\n1 2 " + fingerprint + " Duo\nblank\n");

    Workspace workspace(ObjectKind::Programs);
    const WorkspacePlanOpening opening = workspace.OpenPlan(both);
    ASSERT_FALSE(opening.failure);
    EXPECT_EQ(opening.message, "");
    EXPECT_EQ(workspace.Shown(), ObjectKind::Programs);
    EXPECT_EQ(Names(workspace.Of(ObjectKind::Programs)), (std::vector<std::string>{"Bass", BlankSlotText, "Piano"}));
    EXPECT_EQ(Names(workspace.Of(ObjectKind::Setups)), (std::vector<std::string>{"Duo", BlankSlotText}));
    EXPECT_EQ(opening.Of(ObjectKind::Setups).change.insertCount, 2);
    EXPECT_FALSE(workspace.HasUnsavedWork());
    EXPECT_EQ(workspace.Of(ObjectKind::Programs).SourceObjects().GetCount(), 3u);  // the bank read once for both

    // A plan of one kind shows that kind and leaves the other as it is.
    (void)workspace.Of(ObjectKind::Setups).Copy({0}, NoRow);
    const std::string setupsOnly = folder / "setups.vplan";
    std::ofstream(setupsOnly, std::ios::binary) << "velmorin-plan 1\nmode Setups\nbank BOTH.PC3\nbank OTHER.PC3\nblank\n";
    (void)Write("OTHER.PC3", bank_builder::MakeBank({programs[0]}));
    workspace.Show(ObjectKind::Programs);
    const WorkspacePlanOpening setupsOpening = workspace.OpenPlan(setupsOnly);
    ASSERT_FALSE(setupsOpening.failure);
    EXPECT_TRUE(setupsOpening.Of(ObjectKind::Programs).sourcesAdded);  // OTHER's Program, though the plan holds none
    EXPECT_FALSE(setupsOpening.Of(ObjectKind::Setups).sourcesAdded);
    EXPECT_EQ(setupsOpening.readings.size(), 2u);
    EXPECT_EQ(workspace.Shown(), ObjectKind::Setups);
    EXPECT_EQ(Names(workspace.Of(ObjectKind::Setups)), (std::vector<std::string>{BlankSlotText}));
    EXPECT_EQ(Names(workspace.Of(ObjectKind::Programs)), (std::vector<std::string>{"Bass", BlankSlotText, "Piano"}));
    (void)workspace.Current().Undo(NoRow);
    EXPECT_EQ(Names(workspace.Current()), (std::vector<std::string>{"Duo", BlankSlotText, "Gig"}));
}

// Rows changed or gone in a plan of both kinds are told under their kind; a
// missing row holds its slot against an object placed at its own number.
TEST_F(WorkspaceTest, APlanOfBothKindsTellsEachKindsLostRows) {
    const std::string planPath = folder / "gig.vplan";
    std::ofstream(planPath, std::ios::binary) << "velmorin-plan 2\nbank BOTH.PC3\nmode Setups\nblank\nblank\n1 9 "
                                              << std::string(32, '0') << " Gone\nmode Programs\nblank\n";
    Workspace workspace(ObjectKind::Programs);
    const WorkspacePlanOpening opening = workspace.OpenPlan(planPath);
    ASSERT_FALSE(opening.failure);
    EXPECT_EQ(opening.message, "Setups: Missing, now blank slots:\n  row 3 \"Gone\"");
    Session& setupsSession = workspace.Of(ObjectKind::Setups);
    EXPECT_EQ(setupsSession.DestinationMark(2), RowMark::Missing);
    EXPECT_EQ(workspace.Of(ObjectKind::Programs).DestinationOrder().Count(), 1);
    EXPECT_EQ(workspace.PlanPath(), planPath);

    const Placement placement = setupsSession.PlaceAtOwnNumbers({0}, NoRow);  // Gig, number 3
    EXPECT_EQ(setupsSession.PlacementMessage(placement),
              "Not placed, their rows hold other objects: 3 \"Gig\" (row 3 holds \"Gone\").");
    EXPECT_FALSE(setupsSession.IsKept(2));
}

// The contents list shows each kind that has rows under its heading; one
// kind alone is the list as it always was.
TEST_F(WorkspaceTest, ContentsListOfBothKinds) {
    Workspace workspace(ObjectKind::Programs);
    (void)workspace.AddSourceFile(bank);
    (void)workspace.Of(ObjectKind::Setups).Copy({1}, NoRow);
    EXPECT_EQ(plan::ContentsText(workspace.ContentsLists(), plan::ContentsFormat::Csv),
              plan::ContentsText(workspace.Of(ObjectKind::Setups).DestinationContents(workspace.ContentsTitle()),
                                 plan::ContentsFormat::Csv));
    (void)workspace.Of(ObjectKind::Programs).Copy({0}, NoRow);
    (void)workspace.Of(ObjectKind::Programs).InsertBlank(NoRow);
    EXPECT_EQ(plan::ContentsText(workspace.ContentsLists(), plan::ContentsFormat::Csv),
              "kind,slot,name,number\nPrograms,1,Piano,7\nPrograms,2,,\nSetups,1,Duo,4\n");
    const std::string html = plan::ContentsText(workspace.ContentsLists(), plan::ContentsFormat::Html);
    const std::size_t programsAt = html.find("<h2>Programs</h2>\n<table>");
    const std::size_t setupsAt = html.find("<h2>Setups</h2>\n<table>");
    EXPECT_NE(programsAt, std::string::npos);
    EXPECT_LT(programsAt, setupsAt);
    EXPECT_LT(html.find(">Piano<"), setupsAt);
    EXPECT_GT(html.find(">Duo<"), setupsAt);
}

// One library for the run: each kind marks its own objects in it, a kind's
// filter leaves the other kind's rows alone, and a folder adds its banks to
// both kinds, refiltered.
TEST_F(WorkspaceTest, OneLibraryBothKindsEachWithItsOwnFilter) {
    const std::string libraryPath = folder / "data/library.sqlite";
    {
        Workspace workspace(ObjectKind::Programs);
        ASSERT_FALSE(workspace.OpenLibrary(libraryPath));
        workspace.AddSourceFile(bank);
        ASSERT_FALSE(workspace.Of(ObjectKind::Programs).ChangeMarks({1}, library::Change{{"warm"}, {}, true}));
        ASSERT_FALSE(workspace.Of(ObjectKind::Setups).ChangeMarks({0}, library::Change{{"live"}, {}, false}));
    }
    Write("more/A.PC3", bank_builder::MakeBank({Record(ProgramType, 1, "Warm Pad"), Record(SetupType, 1, "Gig", 12)}));
    Write("more/B.PC3", bank_builder::MakeBank({Record(SetupType, 2, "Solo")}));

    Workspace workspace(ObjectKind::Programs);
    ASSERT_FALSE(workspace.OpenLibrary(libraryPath));
    Session& programsShown = workspace.Of(ObjectKind::Programs);
    Session& setupsShown = workspace.Of(ObjectKind::Setups);
    workspace.AddSourceFile(bank);
    programsShown.SetFilter(SourceFilter("warm", false, false));
    setupsShown.SetFilter(SourceFilter("live", false, false));
    EXPECT_EQ(programsShown.SourceRowCount(), 1u);
    EXPECT_EQ(programsShown.SourceRow(0).name, "Organ");
    EXPECT_EQ(setupsShown.SourceRowCount(), 1u);
    EXPECT_EQ(setupsShown.SourceRow(0).name, "Gig");
    ASSERT_NE(setupsShown.SourceRow(0).marks, nullptr);
    EXPECT_EQ(*setupsShown.SourceRow(0).marks, (library::Marks{false, {"live"}})) << "the Setup's marks are its kind's";

    const FolderReading reading = workspace.AddFolder(folder / "more", [](const FolderProgress&) { return true; });
    EXPECT_EQ(reading.added, 2u);
    EXPECT_EQ(reading.objects, 1u) << "counted as the kind shown";
    EXPECT_EQ(programsShown.SourceFiles().Count(), 3u);
    EXPECT_EQ(setupsShown.SourceFiles().Count(), 3u);
    EXPECT_EQ(programsShown.ShownCountText(), "2 of 4") << "the new Program passes the word in its name";
    EXPECT_EQ(setupsShown.ShownCountText(), "2 of 4") << "the copy of Gig carries its tag";
    EXPECT_EQ(workspace.SourceFilePath(), bank);
}

namespace {

// Everything a workspace's banks hold and told, of both kinds.
struct Held {
    std::vector<std::string> told;
    std::vector<Bytes> objects[2];
    std::vector<std::string> shownNames[2];
    std::vector<std::string> destination[2];
    bool operator==(const Held& other) const {
        return told == other.told && objects[0] == other.objects[0] && objects[1] == other.objects[1] &&
               shownNames[0] == other.shownNames[0] && shownNames[1] == other.shownNames[1] &&
               destination[0] == other.destination[0] && destination[1] == other.destination[1];
    }
};

Held HeldBy(const Workspace& workspace, std::vector<std::string> told) {
    Held held{std::move(told), {}, {}, {}};
    for (const ObjectKind kind : {ObjectKind::Programs, ObjectKind::Setups}) {
        const Session& session = workspace.Of(kind);
        const auto k = static_cast<std::size_t>(kind);
        for (std::size_t i = 0; i < session.SourceObjects().GetCount(); ++i) {
            const pc3::PC3Object& object = session.SourceObjects()[i];
            held.objects[k].emplace_back(object.data, object.data + object.length);
        }
        for (std::size_t bank = 0; bank < session.SourceFiles().Count(); ++bank)
            held.shownNames[k].push_back(session.SourceFiles().ShownName(bank));
        held.destination[k] = Names(session);
    }
    return held;
}

}  // namespace

// A file read aside while the window paints gives the banks, readings and
// messages that reading it in place gives: a first bank, a second, one
// listed already, one that cannot be opened, one that is no PC3 file, a
// folder, a plan and a plan that cannot be read.
TEST_F(WorkspaceTest, AFileReadAsideIsReadAsInPlace) {
    const std::string second = Write("more/SECOND.PC3", bank_builder::MakeBank({programs[1], setups[1], programs[0]}));
    const std::string notPC3 = Write("NOT.PC3", Bytes(40, 'x'));
    (void)Write("folder/A.PC3", bank_builder::MakeBank({setups[0]}));
    (void)Write("folder/B.PC3", bank_builder::MakeBank({programs[2]}));
    const std::string planPath = folder / "plan.vplan";
    std::ofstream(planPath, std::ios::binary) << "velmorin-plan 1\nmode Programs\nbank BOTH.PC3\nbank GONE.PC3\n1 2 "
                                              << std::string(32, '0') << " Organ\nblank\n";
    const auto run = [&](Workspace& workspace) {
        std::vector<std::string> told;
        for (const std::string& path : {bank, second, bank, folder / "GONE.PC3", notPC3, folder.Path()})
            told.push_back(workspace.ReadingMessage(workspace.AddSourceFile(path)));
        const FolderReading added = workspace.AddFolder(folder / "folder", [](const FolderProgress&) { return true; });
        told.push_back(FolderSummaryMessage(added, workspace.Shown()));
        const WorkspacePlanOpening opening = workspace.OpenPlan(planPath);
        for (const BankReading& reading : opening.readings) told.push_back(workspace.ReadingMessage(reading));
        told.push_back(opening.message);
        const WorkspacePlanOpening failed = workspace.OpenPlan(folder / "none.vplan");
        told.push_back(failed.failure ? PlanFailureMessage(*failed.failure) : "opened");
        return HeldBy(workspace, told);
    };
    Workspace inPlace(ObjectKind::Programs);
    Workspace aside(ObjectKind::Programs);
    aside.KeepPaintingWith([] {});
    const Held expected = run(inPlace);
    EXPECT_EQ(run(aside), expected);
    EXPECT_EQ(expected.objects[0].size(), 6u);  // BOTH, SECOND and B; the plan's BOTH is listed already
    EXPECT_NE(expected.told[4], "");            // NOT.PC3
    EXPECT_EQ(expected.destination[0], (std::vector<std::string>{"Organ", BlankSlotText}));
}

#ifndef _WIN32
// The window is handed back while a read waits for its file: a FIFO that is
// written only once it was, then read to its end.
TEST_F(WorkspaceTest, AReadThatWaitsHandsTheWindowBackMeanwhile) {
    const std::string fifo = folder / "slow.pc3";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Bytes bytes = bank_builder::MakeBank({programs[0], setups[0], programs[1]});
    std::promise<void> handedBack;
    std::size_t waits = 0;
    Workspace workspace(ObjectKind::Programs);
    workspace.KeepPaintingWith([&] {
        if (waits++ == 0) handedBack.set_value();
    });
    std::thread writer([&] {
        handedBack.get_future().wait();
        std::ofstream(fifo, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    });
    const BankReading reading = workspace.AddSourceFile(fifo);
    writer.join();
    EXPECT_EQ(reading.outcome, BankReading::Outcome::Added);
    EXPECT_GE(waits, 1u);
    EXPECT_EQ(Names(workspace.Current()).size(), 0u);
    ASSERT_EQ(workspace.Current().SourceObjects().GetCount(), 2u);
    EXPECT_EQ(workspace.Current().SourceObjects()[1].name, "Organ");
}
#endif
