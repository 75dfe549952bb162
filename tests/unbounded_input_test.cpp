// Inputs that would make a reading wait for ever or grow without end: FIFOs
// and devices where a regular file is due, a plan that never ends, plans of
// a million lines, a name of many megabytes, and a ".." after a symbolic
// link. Each test has a time bound of its own (the suite's TIMEOUT), so a
// hang fails it rather than the whole run.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bank_builder.h"
#include "file_system.h"
#include "fingerprint.h"
#include "messages.h"
#include "plan_banks.h"
#include "plan_file.h"
#include "temp_folder.h"
#include "workspace.h"

using platform::files::FileKinds;

namespace {

bank_builder::Bytes Bank(const std::vector<std::string>& names) {
    std::vector<bank_builder::Bytes> records;
    for (const std::string& name : names) records.push_back(bank_builder::MakeRecord(0x8A, 1, name, 4));
    return bank_builder::MakeBank(records);
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    ASSERT_TRUE(file.good()) << path;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A row line for object `position` of bank `bank`, both from 1.
std::string RowLine(std::size_t bank, std::size_t position, const std::string& name) {
    return std::to_string(bank) + " " + std::to_string(position) + " " + std::string(32, '0') + " " + name + "\n";
}

// The plan at `path` with banks of its own, as the command line reads it.
session::PlanReading ReadPlanAndBanks(const std::string& path) {
    platform::Expected<plan::Plan> plan = plan::ReadPlanFile(path);
    EXPECT_TRUE(plan) << path;
    return std::move(session::ReadPlanBanks(plan ? std::move(*plan) : plan::Plan{}, {}).front());
}


// AddressSanitizer's redzones and quarantine multiply what every allocation
// takes: a memory bound says something of the program as it ships, not of
// that build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryMeasured = false;
#else
constexpr bool MemoryMeasured = true;
#endif

std::size_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

class UnboundedInput : public ::testing::Test {
protected:
    TempFolder folder;
};

}  // namespace

// Where a regular file is due, a FIFO with no writer, a device and a folder
// are each refused at once, naming why; where the user named the file, a
// FIFO is read as before.
TEST_F(UnboundedInput, OnlyRegularFilesWhereTheUserNamedNone) {
    const std::string fifo = folder / "fifo.pc3";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = "/dev/zero";

    for (const std::string& path : {fifo, device}) {
        const auto opened = platform::files::OpenForReading(path, FileKinds::RegularOnly);
        ASSERT_FALSE(opened) << path;
        EXPECT_EQ(opened.Error().reason, "not a regular file") << path;

        session::SourceBanks banks(pc3::ObjectKind::Programs);
        const session::BankReading reading = banks.Add(path, true, FileKinds::RegularOnly);
        EXPECT_EQ(reading.outcome, session::BankReading::Outcome::CannotOpen) << path;
        EXPECT_EQ(session::ReadingMessage(reading, pc3::ObjectKind::Programs, true),
                  "Cannot open the file \"" + path + "\": not a regular file");

        const auto plan = plan::ReadPlanFile(path, FileKinds::RegularOnly);
        ASSERT_FALSE(plan) << path;
        EXPECT_EQ(session::PlanFailureMessage(plan.Error()), "Cannot open the plan \"" + path + "\": not a regular file");
    }
    const auto folderOpened = platform::files::OpenForReading(folder.Path(), FileKinds::RegularOnly);
    ASSERT_FALSE(folderOpened);
    EXPECT_EQ(folderOpened.Error().reason, std::strerror(EISDIR));

    // Named by the user, the FIFO is read once its writer comes.
    const bank_builder::Bytes bytes = Bank({"Cello"});
    std::thread writer([&] { ASSERT_TRUE(bank_builder::WriteBytes(fifo, bytes)); });
    session::SourceBanks banks(pc3::ObjectKind::Programs);
    const session::BankReading reading = banks.Add(fifo, true, FileKinds::Any);
    writer.join();
    EXPECT_EQ(reading.outcome, session::BankReading::Outcome::Added);
    EXPECT_EQ(reading.listed, 1u);
}

// A plan's bank that is a FIFO is not waited for: its rows are missing, and
// the plan's other banks are read.
TEST_F(UnboundedInput, PlanBankThatIsAFifoIsMissing) {
    ASSERT_TRUE(bank_builder::WriteBytes(folder / "A.PC3", Bank({"Cello"})));
    ASSERT_EQ(mkfifo((folder / "B.PC3").c_str(), 0600), 0);
    const std::string planPath = folder / "gig.vplan";
    WriteText(planPath, "velmorin-plan 1\nmode Programs\nbank A.PC3\nbank B.PC3\n" + RowLine(1, 1, "Cello") +
                            RowLine(2, 1, "Bass"));

    const session::PlanReading reading = ReadPlanAndBanks(planPath);
    ASSERT_EQ(reading.rows.readings.size(), 2u);
    EXPECT_EQ(reading.rows.readings[1].outcome, session::BankReading::Outcome::CannotOpen);
    EXPECT_EQ(reading.rows.resolution.rows[1].status, plan::RowStatus::Missing);
    EXPECT_NE(reading.rows.resolution.rows[0].status, plan::RowStatus::Missing);
}

// A plan past the bound is refused, whether its size is known (a regular
// file holding one name of 100 MB) or not (a device that never ends).
TEST_F(UnboundedInput, PlanPastTheBoundIsRefused) {
    const std::string huge = folder / "huge.vplan";
    WriteText(huge, "velmorin-plan 1\nmode Programs\nbank A.PC3\n" + RowLine(1, 1, std::string(100 << 20, 'n')));
    const std::string tooLarge = "it is larger than 64 MiB, more than any plan holds";
    for (const std::string& path : {huge, std::string("/dev/zero")}) {
        const auto plan = plan::ReadPlanFile(path, FileKinds::Any);
        ASSERT_FALSE(plan) << path;
        EXPECT_EQ(session::PlanFailureMessage(plan.Error()), "The plan \"" + path + "\" cannot be read: " + tooLarge);
    }
}

// A million lines naming one bank read in one pass: the bank read once, its
// rows found, in time linear in the lines and memory a small multiple of
// the plan's size.
TEST_F(UnboundedInput, MillionBankLinesOfOneBank) {
    ASSERT_TRUE(bank_builder::WriteBytes(folder / "A.PC3", Bank({"Cello", "Bass"})));
    std::string text = "velmorin-plan 1\nmode Programs\n";
    for (int i = 0; i < 1000000; ++i) text += i % 2 == 0 ? "bank A.PC3\n" : "bank ./A.PC3\n";
    text += RowLine(1000000, 2, "Bass");
    const std::string planPath = folder / "many.vplan";
    WriteText(planPath, text);

    const std::size_t before = PeakMemory();
    const session::PlanReading reading = ReadPlanAndBanks(planPath);
    EXPECT_EQ(reading.banks->Count(), 1u);
    ASSERT_EQ(reading.rows.resolution.rows.size(), 1u);
    EXPECT_EQ(reading.rows.resolution.rows[0].status, plan::RowStatus::Changed);  // by name: the print is zeros
    EXPECT_EQ(reading.rows.resolution.rows[0].entry, 1);
    // A few hundred bytes a line of 11, where a reading's own record counts
    // alone took 2 KB.
    if (MemoryMeasured) {
        EXPECT_LT(PeakMemory() - before, 64 * text.size());
    }
}

// A million missing rows, one with a name of 10 MB: the message lists a
// bounded number of rows, each name cut, and says how many more there are.
TEST_F(UnboundedInput, MillionMissingRowsMakeABoundedMessage) {
    std::string text = "velmorin-plan 1\nmode Programs\nbank Gone.PC3\n" + RowLine(1, 1, std::string(10 << 20, 'n'));
    for (int i = 1; i < 1000000; ++i) text += RowLine(1, 1, "Pad");
    const std::string planPath = folder / "lost.vplan";
    WriteText(planPath, text);

    session::Workspace workspace(pc3::ObjectKind::Programs);
    session::Session& session = workspace.Current();
    const session::WorkspacePlanOpening opening = workspace.OpenPlan(planPath);
    ASSERT_FALSE(opening.failure);
    EXPECT_EQ(session.DestinationOrder().Count(), 1000000u);
    const std::string& message = opening.message;
    EXPECT_EQ(message.substr(0, message.find('\n')), "Missing, now blank slots:");
    EXPECT_EQ(message.substr(message.find('\n') + 1, 20), "  row 1 \"nnnnnnnnnnn");
    EXPECT_NE(message.find("n...\"\n  row 2 \"Pad\"\n"), std::string::npos);
    EXPECT_EQ(message.substr(message.rfind('\n') + 1), "and 990000 more rows.");
    EXPECT_EQ(static_cast<std::size_t>(std::count(message.begin(), message.end(), '\n')), session::MessageRows + 1);
    EXPECT_LT(message.size(), session::MessageRows * (session::MessageNameLength + 20));
}

// A ".." after a symbolic link goes where the system goes, and the plan
// saved again records the file that was read; a bank beside the plan stays
// written beside it.
TEST_F(UnboundedInput, DotDotAfterALinkIsTheFileTheSystemReads) {
    std::filesystem::create_directories(folder / "far/deep");
    std::filesystem::create_directories(folder / "plans");
    std::filesystem::create_directory_symlink("../far/deep", folder / "plans/sl");
    ASSERT_TRUE(bank_builder::WriteBytes(folder / "far/A.PC3", Bank({"Far"})));
    ASSERT_TRUE(bank_builder::WriteBytes(folder / "plans/A.PC3", Bank({"Near"})));
    ASSERT_TRUE(bank_builder::WriteBytes(folder / "plans/B.PC3", Bank({"Beside"})));
    const std::string planPath = folder / "plans/gig.vplan";
    WriteText(planPath, "velmorin-plan 1\nmode Programs\nbank sl/../A.PC3\nbank B.PC3\n" + RowLine(1, 1, "Far") +
                            RowLine(2, 1, "Beside"));

    session::Workspace workspace(pc3::ObjectKind::Programs);
    session::Session& session = workspace.Current();
    const session::WorkspacePlanOpening opening = workspace.OpenPlan(planPath);
    ASSERT_FALSE(opening.failure);
    ASSERT_EQ(session.SourceObjects().GetCount(), 2u);
    EXPECT_EQ(session.SourceObjects()[0].name, "Far");

    ASSERT_FALSE(workspace.SavePlan(planPath));
    const std::string far = *platform::files::ResolvedPath(folder / "far/A.PC3");
    const std::string saved = ReadText(planPath);
    EXPECT_NE(saved.find("\nbank " + far + "\nbank B.PC3\n"), std::string::npos) << saved;
}
