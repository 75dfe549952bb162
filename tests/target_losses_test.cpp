// What replacing an existing file with an export would lose, and the
// question the window asks about it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "bank_builder.h"
#include "messages.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "target_losses.h"
#include "temp_folder.h"

using namespace pc3;
using namespace session;

namespace {

// An entry below 0 writes nothing but uses up its number: a blank slot.
constexpr std::int32_t Blank = -1;

// The last argument is the same for every record, so two records of one type and name differ only
// in their number. The cases below rely on this when they renumber a Program.
bank_builder::Bytes Record(std::uint32_t type, std::int32_t number, const std::string& name) {
    return bank_builder::MakeRecord(type, number, name, 7);
}

}  // namespace

TEST(TargetLosses, CountsWhatTheExportDoesNotWrite) {
    const TempFolder folder;
    const std::string target = folder / "target.pc3";
    // What is exported: Programs Piano and Organ, read from a source bank.
    const bank_builder::Bytes source = bank_builder::MakeBank(
        {Record(0x8A, 1, "Piano"), Record(0x8A, 2, "Organ"), Record(0x9B, 3, "Split"), Record(0x8A, 4, "Bass")});
    PC3ObjectArray objects;
    // Piano becomes object 0 and Organ object 1, the indexes that the entries below refer to.
    pc3::ReadPC3Bytes(source.data(), source.size(), pc3::ProgramObjectType, objects);
    // Bass was read into `objects` too but has no entry here, so a target that holds Bass loses
    // it. What counts is what the entries write, not what the source bank holds.
    const std::vector<std::int32_t> pianoAndOrgan = {0, Blank, 1};

    const struct {
        const char* what;
        // A single empty element stands for a bank with no records, which is a file that exists,
        // unlike the case without one.
        std::vector<bank_builder::Bytes> target;  // nothing: no file
        // The kind the entries are written as. With SetupObjectType a Setup "Piano" in the target
        // counts as written, while the Program "Piano" beside it counts as lost.
        std::uint8_t typeByte;
        // Expected losses by kind. In "Setups and other records", the three 0x9B records give 3
        // Setups, 0x07 and 0x20 give 2 others, and Piano is exported, so 0 Programs.
        std::uint64_t programs, setups, others;
        // Empty where nothing is lost; the loop then expects Any() to be false.
        std::string question;
    } cases[] = {
        {"no file", {}, pc3::ProgramObjectType, 0, 0, 0, ""},
        {"the same Programs, other numbers, one twice",
         {Record(0x8A, 9, "Organ"), Record(0x8A, 7, "Piano"), Record(0x8A, 8, "Piano")}, pc3::ProgramObjectType, 0, 0, 0, ""},
        {"a Program not exported", {Record(0x8A, 1, "Piano"), Record(0x8A, 4, "Bass")}, pc3::ProgramObjectType, 1, 0, 0,
         "T.PC3 holds 1 Program that this export does not write. Replace it anyway?"},
        {"Setups and other records",
         {Record(0x9B, 1, "A"), Record(0x07, 1, "x"), Record(0x9B, 2, "B"), Record(0x8A, 1, "Piano"), Record(0x20, 1, "y"),
          Record(0x9B, 3, "C")},
         pc3::ProgramObjectType, 0, 3, 2, "T.PC3 holds 3 Setups and 2 other records that this export does not write. Replace it anyway?"},
        {"one of each", {Record(0x8A, 1, "Bass"), Record(0x9B, 1, "A"), Record(0x07, 1, "x")}, pc3::ProgramObjectType, 1, 1, 1,
         "T.PC3 holds 1 Program, 1 Setup and 1 other record that this export does not write. Replace it anyway?"},
        {"only other records", {Record(0x07, 1, "x"), Record(0x07, 2, "y")}, pc3::ProgramObjectType, 0, 0, 2,
         "T.PC3 holds 2 other records that this export does not write. Replace it anyway?"},
        {"exported as Setups", {Record(0x8A, 1, "Piano"), Record(0x9B, 1, "Piano")}, pc3::SetupObjectType, 1, 0, 0,
         "T.PC3 holds 1 Program that this export does not write. Replace it anyway?"},
        {"an empty bank", {bank_builder::Bytes{}}, pc3::ProgramObjectType, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one path, so the bank of the case before must go, or a case without a
        // file would find it. On the first pass there is nothing to remove, and the result is
        // ignored.
        std::remove(target.c_str());
        if (!c.target.empty()) {
            std::vector<bank_builder::Bytes> records = c.target;
            // Turns the marker of the empty bank into a list of no records, so that a bank is
            // still written.
            if (records[0].empty()) records.clear();
            ASSERT_TRUE(bank_builder::WriteBytes(target, bank_builder::MakeBank(records)));
        }
        const pc3::TargetLosses losses = pc3::FindTargetLosses(target, {{c.typeByte, pianoAndOrgan, objects}});
        EXPECT_EQ(losses.records.programs, c.programs);
        EXPECT_EQ(losses.records.setups, c.setups);
        EXPECT_EQ(losses.records.others, c.others);
        // Holds for the missing file as well: having no target is not a failure to read one.
        EXPECT_FALSE(losses.unread);
        EXPECT_EQ(losses.Any(), !c.question.empty());
        if (losses.Any()) {
            // The name shown is passed in apart from the path, which is why the questions say
            // T.PC3 and not target.pc3.
            EXPECT_EQ(ReplaceQuestion("T.PC3", losses), c.question);
        }
    }
}

TEST(TargetLosses, NotAPC3FileAPipeOrDamageCountWhatCanBeRead) {
    const TempFolder folder;
    const std::string target = folder / "target.pc3";
    // Nothing is exported, so any record that can be read from the target would count as lost.
    PC3ObjectArray none;
    ASSERT_TRUE(bank_builder::WriteBytes(target, {'t', 'e', 'x', 't'}));
    // Any() is also true for a target left unread, so this shows that a file of another format
    // counts neither as a loss nor as a failed reading.
    EXPECT_FALSE(pc3::FindTargetLosses(target, {{pc3::ProgramObjectType, {}, none}}).Any());

#ifndef _WIN32
    // A pipe is never opened: that would wait for a writer.
    const std::string pipe = folder / "pipe.pc3";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(pc3::FindTargetLosses(pipe, {{pc3::ProgramObjectType, {}, none}}).Any());
#endif

    bank_builder::Bytes cut = Record(0x9B, 5, "Cut");
    // The length now claims more bytes than the record has, so the bank ends inside its last
    // record.
    bank_builder::SetLengthField(cut, 5000);
    ASSERT_TRUE(bank_builder::WriteBytes(target, bank_builder::MakeBank({Record(0x9B, 1, "A"), cut}, false)));
    // Only "A", which stands whole before the damage, is counted; the cut Setup is not.
    EXPECT_EQ(pc3::FindTargetLosses(target, {{pc3::ProgramObjectType, {}, none}}).records.setups, 1u);
}

// A target that could not be read whole is a loss of its own: the window
// asks and the command line refuses, saying it could not be read and why.
TEST(TargetLosses, ATargetNotReadWholeIsAskedAboutWithItsReason) {
    const platform::Failure denied{platform::Step::Opening, "T.PC3", "Permission denied", 13};
    // A failure while reading puts its step before the reason, "reading: Input/output error",
    // whereas one at opening shows the reason alone.
    const platform::Failure cut{platform::Step::Reading, "T.PC3", "Input/output error", 5};
    // The counts go in the order Programs, Setups, others, so {0, 3, 0} means 3 Setups.
    const auto losses = [](KindCounts records, std::optional<platform::Failure> unread) {
        TargetLosses made;
        made.records = records;
        made.unread = std::move(unread);
        return made;
    };
    struct Case {
        TargetLosses losses;
        // The refusal has the same facts as the question but leaves out the file's name and ends
        // by naming the option that replaces anyway.
        std::string question, refusal;
    };
    // With no counts the loss is "not known"; with some, the text gives them and adds that the
    // file "may hold more".
    const std::vector<Case> cases = {
        {losses({}, denied),
         "T.PC3 could not be read whole (Permission denied), so what replacing it would lose is not known. Replace it "
         "anyway?",
         "could not be read whole (Permission denied), so what replacing it would lose is not known; use --drop-others "
         "to replace it anyway"},
        {losses({0, 3, 0}, cut),
         "T.PC3 holds 3 Setups that this export does not write, and could not be read whole (reading: Input/output "
         "error), so it may hold more. Replace it anyway?",
         "holds 3 Setups that this export does not write, and could not be read whole (reading: Input/output error), so "
         "it may hold more; use --drop-others to replace it anyway"},
    };
    for (const auto& c : cases) {
        // True for the first case although all its counts are 0: the failed reading is enough.
        EXPECT_TRUE(c.losses.Any());
        EXPECT_EQ(ReplaceQuestion("T.PC3", c.losses), c.question);
        EXPECT_EQ(LossRefusal(c.losses), c.refusal);
    }
    // A name from the system is shown as text.
    EXPECT_EQ(ReplaceQuestion("T\x1b]0;x\a.PC3", losses({0, 1, 0}, std::nullopt)),
              "T\\x1b]0;x\\x07.PC3 holds 1 Setup that this export does not write. Replace it anyway?");
}
