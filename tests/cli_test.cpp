// velmorin-cli, run in-process: each command line with its output, the file
// it writes and its exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "bank_builder.h"
#include "file_system.h"
#include "object_kind.h"
#include "path_names.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "plan_text.h"
#include "temp_folder.h"
#include "velmorin_cli.h"

using namespace cli;
using namespace pc3;

namespace {

constexpr pc3::ObjectKind Programs = pc3::ObjectKind::Programs;
constexpr pc3::ObjectKind Setups = pc3::ObjectKind::Setups;

// Tests rely on two calls with the same type, name and data size giving equal bytes from offset 8
// on, whatever the number: Bass numbered 12 and Bass numbered 40 count as duplicates. Passing
// another dataBytes, such as 9 instead of the default 5, makes an object of the same name with
// other contents.
bank_builder::Bytes Record(std::uint32_t type, std::int32_t number, const std::string& name, std::size_t dataBytes = 5) {
    return bank_builder::MakeRecord(type, number, name, dataBytes);
}

// Programs: 1 Cello (70), 2 alto (-3), 3 Bass (12), 4 \xC9tude (70). Setups: 1 Split (5).
std::vector<bank_builder::Bytes> BankRecords() {
    // The order and numbers are chosen to keep position, stored number and place in the file
    // apart. alto is the third record but Program 2, because the Setup before it does not count;
    // Cello and the fourth Program share number 70, and alto's number is negative. The record of
    // type 07 is neither kind and turns up in the counts of check and in the messages about lost
    // records. Many expected texts below spell out these values, so a change here reaches them.
    return {Record(0x8A, 70, "Cello"), Record(0x9B, 5, "Split"), Record(0x8A, -3, "alto"),
            Record(0x07, 1, "other"), Record(0x8A, 12, "Bass"),  Record(0x8A, 70, "\xC9tude")};
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

class CliTest : public ::testing::Test {
protected:
    // googletest calls this before each test, so a test may overwrite or delete the bank without
    // touching its neighbours. folder ends with a slash, which lets tests append plain file names.
    // OUT is given a path but not created, since export without --force refuses a file that
    // exists.
    void SetUp() override {
        folder = scratch.Path() + "/";
        bank = folder + "bank.pc3";
        out = folder + "out.pc3";
        ASSERT_TRUE(bank_builder::WriteBytes(bank, bank_builder::MakeBank(BankRecords())));
    }

    struct Run {
        int status;
        std::string out, err;
    };
    // The arguments are taken by value, so the case tables keep their placeholders and can be
    // traced or run again. Only a whole word is replaced: BANK standing alone becomes the path,
    // while a joined form such as --also=BANK would stay as it is, which is why those cases build
    // the word from bank themselves. The two streams are kept apart so that tests can tell output
    // from messages.
    Run Cli(std::vector<std::string> arguments) {
        for (std::string& word : arguments) {
            if (word == "BANK") word = bank;
            if (word == "OUT") word = out;
        }
        std::ostringstream stdoutText, stderrText;
        const int status = RunVelmorinCli(arguments, stdoutText, stderrText);
        return {status, stdoutText.str(), stderrText.str()};
    }

    // "number name" of each object of the kind in a written file.
    std::vector<std::string> Listing(const std::string& path, pc3::ObjectKind kind) {
        // Reads the file back with the library's reader instead of relying on the command's own
        // output. The number is the stored one, so a blank slot shows as a gap: the items 1,
        // blank, 1 of the Setups come back as 1 Split and 3 Split.
        PC3ObjectArray objects;
        pc3::ReadPC3File(path, pc3::TypeByte(kind), objects);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < objects.GetCount(); ++i)
            lines.push_back(std::to_string(objects[i].number) + " " + std::string(objects[i].name));
        return lines;
    }

    TempFolder scratch;  // the test's own files, removed with it
    std::string folder, bank, out;
};

}  // namespace

TEST_F(CliTest, ListPrintsPositionStoredNumberAndNameBytes) {
    // The last name begins with the byte C9, its ISO-8859-1 code, and is printed in UTF-8 as C3
    // 89: C9 shifted right by 6 is 3, which with C0 gives C3, and its low six bits, 9, with 80
    // give 89. The position counts within the kind, so Split is 1 among the Setups though second
    // in the file.
    Run run = Cli({"list", "BANK"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1\t70\tCello\n2\t-3\talto\n3\t12\tBass\n4\t70\t\xC3\x89tude\n");
    EXPECT_EQ(run.err, "");
    run = Cli({"list", "--setups", "BANK"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1\t5\tSplit\n");
}

TEST_F(CliTest, ExportComposesLikeTheWindowAndNumbersFromOne) {
    // In the second case 2..4 fills slots 1 to 3, blank takes slot 4 and Cello lands on 5; the
    // blank is absent from the listing and shows as the skipped 4. With --sort the leading blank
    // no longer takes slot 1: the five objects are numbered 1 to 5. alto comes before Bass there,
    // so letter case does not decide the order as plain byte values would.
    const struct {
        std::vector<std::string> arguments;
        pc3::ObjectKind kind;
        std::vector<std::string> written;  // number and name, as read back
    } cases[] = {
        {{"export", "BANK", "OUT", "3", "1"}, Programs, {"1 Bass", "2 Cello"}},
        {{"export", "BANK", "OUT", "2..4", "blank", "1"}, Programs, {"1 alto", "2 Bass", "3 \xC9tude", "5 Cello"}},
        {{"export", "BANK", "OUT", "blank", "all", "2"}, Programs,
         {"2 Cello", "3 alto", "4 Bass", "5 \xC9tude", "6 alto"}},
        {{"export", "--sort", "BANK", "OUT", "blank", "4", "1", "3", "2", "3"}, Programs,
         {"1 alto", "2 Bass", "3 Bass", "4 Cello", "5 \xC9tude"}},
        {{"export", "--setups", "BANK", "OUT", "1", "blank", "1"}, Setups, {"1 Split", "3 Split"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[3] + " ...");
        // Without --force an existing OUT is refused, so the file of the case before must go.
        std::remove(out.c_str());
        const Run run = Cli(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Listing(out, c.kind), c.written);
    }
}

namespace {

// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder) {
    // directory_iterator gives entries in no fixed order; sorting makes two listings of the same
    // folder compare equal. Comparing them before and after a refusal finds a temporary file left
    // behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// --force replaces a file only when the export writes everything in it;
// --drop-others replaces it anyway. A refusal, found once the new file is
// written, leaves every file as it was and no other behind.
TEST_F(CliTest, ForceRefusesToLoseRecordsUnlessDropOthers) {
    ASSERT_EQ(Cli({"export", "BANK", "OUT", "1"}).status, 0);
    const Run refused = Cli({"export", "BANK", "OUT", "2"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos);
    EXPECT_EQ(Listing(out, Programs), std::vector<std::string>{"1 Cello"});

    const auto bytesOf = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string bankBytes = bytesOf(bank);
    // The cases run in order on one OUT, so a row depends on those before it. OUT starts with
    // Cello numbered 1; the items blank and 1 write Cello as number 2, which loses nothing because
    // the number is not part of the comparison. Writing alto over that would lose Cello and is
    // refused until --drop-others is given. In the first case the items 4, blank and 2 cover two
    // of the bank's Programs, which leaves Cello and Bass, the Setup and the type 07 record to be
    // counted in the message.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        // The bank holds Cello, alto, Bass, Etude, a Setup and a record of type 07.
        {"the bank itself", {"export", "--force", "BANK", "BANK", "4", "blank", "2"}, 1,
         "velmorin-cli: " + bank + ": holds 2 Programs, 1 Setup and 1 other record that this export does not write; "
         "use --drop-others to replace it anyway\n"},
        {"its Setups", {"export", "--force", "--setups", "BANK", "BANK", "all"}, 1,
         "velmorin-cli: " + bank + ": holds 4 Programs and 1 other record that this export does not write; "
         "use --drop-others to replace it anyway\n"},
        {"the Programs of OUT written again, other numbers", {"export", "--force", "BANK", "OUT", "blank", "1"}, 0, ""},
        {"a Program of OUT not written", {"export", "--force", "BANK", "OUT", "2"}, 1,
         "velmorin-cli: " + out + ": holds 1 Program that this export does not write; "
         "use --drop-others to replace it anyway\n"},
        {"Setups over Programs", {"export", "--force", "--setups", "BANK", "OUT", "1"}, 1,
         "velmorin-cli: " + out + ": holds 1 Program that this export does not write; "
         "use --drop-others to replace it anyway\n"},
        {"dropped on request", {"export", "--force", "--drop-others", "BANK", "OUT", "2"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = bytesOf(out);
        const std::vector<std::string> namesBefore = FolderNames(folder);
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        // A refusal is judged by the whole folder: OUT keeps its bytes, and no name is added or
        // gone, which a half-written or temporary file would show.
        if (c.status != 0) {
            EXPECT_EQ(bytesOf(out), before);
            EXPECT_EQ(FolderNames(folder), namesBefore);
        }
        EXPECT_EQ(bytesOf(bank), bankBytes);
    }
    EXPECT_EQ(Listing(out, Programs), std::vector<std::string>{"1 alto"});

    // Here the bank is both source and target. The objects must have been read before the file is
    // replaced: Programs 4 and 2 arrive at slots 1 and 3, while Cello, Bass and the Setup are
    // gone.
    ASSERT_EQ(Cli({"export", "--force", "--drop-others", "BANK", "BANK", "4", "blank", "2"}).status, 0);
    EXPECT_EQ(Listing(bank, Programs), (std::vector<std::string>{"1 \xC9tude", "3 alto"}));
    EXPECT_TRUE(Listing(bank, Setups).empty());
}

TEST_F(CliTest, FailuresSayWhyAndWriteNothing) {
    const std::string notPc3 = folder + "not.pc3";
    // The system's own words for a missing file.
    const std::string noSuchFile = platform::files::OpenForReading(folder + "missing.pc3").Error().reason;
    const std::string missingSays = "missing.pc3: " + noSuchFile;
    // Four lower-case letters stand where COOL is expected, so this covers both a wrong magic and
    // its letter case.
    ASSERT_TRUE(bank_builder::WriteBytes(notPc3, bank_builder::Bytes{'c', 'o', 'o', 'l', 0, 0, 0, 0}));
    // The status tells apart what went wrong: an item that cannot be understood, or a bank number
    // that was not given, is wrong usage and ends with 2, while a position the bank does not have
    // ends with 1, since it takes the bank's contents to know. For a range the message names the
    // upper end: 2..9 in a bank of 4 complains of 9. The bank number is repeated as typed, so
    // 02:2..9 gives 02:9. Where both halves are wrong, as in 0:0, the position is what gets
    // reported.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string says;
    } cases[] = {
        {{"export", "BANK", "OUT", "5"}, 1, "velmorin-cli: item 5: position out of range: " + bank + " has 4 Programs\n"},
        {{"export", "BANK", "OUT", "1", "2..9"}, 1, "velmorin-cli: item 9: position out of range"},
        {{"export", "BANK", "OUT", "0"}, 2, "velmorin-cli: not a position: 0\n"},
        {{"export", "BANK", "OUT", "-1"}, 2, "velmorin-cli: not a position: -1\n"},
        {{"export", "BANK", "OUT", "1", "-2..3"}, 2, "velmorin-cli: not a position: -2..3\n"},
        {{"export", "BANK", "OUT", "1:0"}, 2, "velmorin-cli: not a position: 1:0\n"},
        {{"export", "BANK", "OUT", "2:1"}, 2, "item '2:1': there is no bank 2"},
        {{"export", "--also", "BANK", "BANK", "OUT", "3:all"}, 2, "item '3:all': there is no bank 3"},
        {{"export", "BANK", "OUT", "0:1"}, 2, "velmorin-cli: item '0:1': there is no bank 0\n"},
        {{"export", "--also", "BANK", "BANK", "OUT", "0:all"}, 2, "velmorin-cli: item '0:all': there is no bank 0\n"},
        {{"export", "BANK", "OUT", "0:0"}, 2, "velmorin-cli: not a position: 0:0\n"},
        // The bank as the item names it, before the position out of range.
        {{"export", "--also", "BANK", "BANK", "OUT", "2:5"}, 1,
         "velmorin-cli: item 2:5: position out of range: " + bank + " has 4 Programs\n"},
        {{"export", "--also", "BANK", "BANK", "OUT", "1", "02:2..9"}, 1, "velmorin-cli: item 02:9: position out of range"},
        {{"export", "--also", "BANK", "BANK", "OUT", "1:7"}, 1, "velmorin-cli: item 1:7: position out of range"},
        {{"export", "BANK", "OUT", "1:blank"}, 2, "item '1:blank'"},
        {{"export", "--also", folder + "missing.pc3", "BANK", "OUT", "1"}, 1, missingSays},
        {{"dupes", "BANK", folder + "missing.pc3"}, 2, missingSays},
        {{"dupes", notPc3}, 2, "not a PC3 file"},
        {{"check", "BANK", "BANK"}, 2, "usage:"},
        {{"export", "BANK", "OUT", "3..1"}, 2, "a range runs from a lower to a higher position: 3..1"},
        {{"export", "BANK", "OUT", "2:4..2"}, 2, "a range runs from a lower to a higher position: 2:4..2"},
        {{"export", "BANK", "OUT", "first"}, 2, "item 'first'"},
        {{"export", folder + "missing.pc3", "OUT", "1"}, 1, missingSays},
        {{"export", notPc3, "OUT", "1"}, 1, "not a PC3 file: it does not begin with COOL"},
        {{"export", "BANK", "OUT"}, 2, "ITEM"},
        {{"export", "BANK", folder + "no/such/folder/out.pc3", "1"}, 1, "out.pc3"},
        {{"list", notPc3}, 1, "not a PC3 file"},
        {{"list"}, 2, "usage:"},
        {{"list", "--sort", "BANK"}, 2, "sort"},
        {{"sort", "BANK"}, 2, "unknown command 'sort'"},
        {{}, 2, "usage:"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& word : c.arguments) line += word + " ";
        SCOPED_TRACE(line);
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // A search instead of an equality, as many rows hold just the telling part of the message;
        // the usage text that may follow is compared in full by WrongUsageSaysWhatThenTheUsage.
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(Exists(out));
    }
    std::remove(notPc3.c_str());
}

TEST_F(CliTest, DamagedBankWarnsAndUsesWhatWasRead) {
    std::vector<bank_builder::Bytes> records = BankRecords();
    bank_builder::Bytes cut = Record(0x8A, 9, "Cut");
    // The record is small but its length field claims 5000 bytes, so it runs past the end of the
    // file. It comes last, which lets the records before it be read in full.
    bank_builder::SetLengthField(cut, 5000);
    records.push_back(cut);
    ASSERT_TRUE(bank_builder::WriteBytes(bank, bank_builder::MakeBank(records, false)));
    // The same records without the cut one and without the closing word end where the cut record
    // begins, so this size is the offset the warning must give.
    const std::size_t offset = bank_builder::MakeBank(BankRecords(), false).size();

    const Run list = Cli({"list", "BANK"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "1\t70\tCello\n2\t-3\talto\n3\t12\tBass\n4\t70\t\xC3\x89tude\n");
    EXPECT_EQ(list.err, "velmorin-cli: " + bank + ": warning: at offset " + std::to_string(offset) +
                            ": a record running past the end of the file\n");

    const Run exported = Cli({"export", "BANK", "OUT", "4"});
    EXPECT_EQ(exported.status, 0);
    EXPECT_NE(exported.err.find("warning"), std::string::npos);
    EXPECT_EQ(Listing(out, Programs), std::vector<std::string>{"1 \xC9tude"});
}

TEST_F(CliTest, CheckReportsMagicTypesAndEachKindOfDamage) {
    // The types are expected in ascending order, 07 before 8A before 9B, and not in file order,
    // where Cello's 8A comes first.
    const Run sound = Cli({"check", "BANK"});
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.out, bank + ": magic 43 4F 4F 4C (COOL)\n" + bank + ": type 07: 1 record\n" + bank +
                             ": type 8A (Programs): 4 records\n" + bank + ": type 9B (Setups): 1 record\n" + bank +
                             ": sound\n");

    const std::size_t end = bank_builder::MakeBank(BankRecords(), false).size();
    // The type is 07 so that a record counted too early would show: the expected head keeps 07 at
    // 1 record, as reading this one cannot finish.
    bank_builder::Bytes longRecord = Record(0x07, 1, "x");
    bank_builder::SetLengthField(longRecord, 400);
    bank_builder::Bytes shortLength = Record(0x9B, 1, "x");
    bank_builder::SetLengthField(shortLength, 8);
    // A record with an empty name and no data is 21 bytes long: 20 and the name's zero byte. With
    // that byte dropped and the length set to 20, the length agrees with the file, so the fault
    // left is the missing zero byte. Such a record is counted, which is why its case expects 2
    // Setups where the others expect 1.
    bank_builder::Bytes unterminated = Record(0x9B, 1, "", 0);
    unterminated.pop_back();  // drop the name's zero byte...
    bank_builder::SetLengthField(unterminated, 20);
    // The whole output: a damage line printed twice, or a record counted
    // that reading never finished, must not pass.
    const std::string head = bank + ": magic 43 4F 4F 4C (COOL)\n" + bank + ": type 07: 1 record\n" + bank +
                             ": type 8A (Programs): 4 records\n";
    const std::string at = "velmorin-cli: " + bank + ": damaged at offset " + std::to_string(end) + ": ";
    const struct {
        const char* what;
        bank_builder::Bytes tail;
        std::string output;
    } damage[] = {
        {"record past the end", longRecord,
         head + bank + ": type 9B (Setups): 1 record\n" + at + "a record running past the end of the file\n"},
        {"length below 16", shortLength, head + bank + ": type 9B (Setups): 1 record\n" + at + "a record length below 16\n"},
        {"truncated head", bank_builder::Bytes(9, 1), head + bank + ": type 9B (Setups): 1 record\n" + at + "a truncated record head\n"},
        {"name without zero byte", unterminated,
         head + bank + ": type 9B (Setups): 2 records\n" + at + "a name without its ending zero byte\n"},
    };
    // The bank is rebuilt for each tail without the closing word, so the tail is the last thing in
    // the file. For check the damage is a result and goes to standard output; standard error stays
    // empty, unlike with the warning that list gives for a record past the end.
    for (const auto& d : damage) {
        SCOPED_TRACE(d.what);
        std::vector<bank_builder::Bytes> records = BankRecords();
        records.push_back(d.tail);
        ASSERT_TRUE(bank_builder::WriteBytes(bank, bank_builder::MakeBank(records, false)));
        const Run run = Cli({"check", "BANK"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, d.output);
        EXPECT_EQ(run.err, "");
    }
}

// Several banks: list numbers positions B:P; export takes items of any
// bank; dupes names each object equal to one before it.
TEST_F(CliTest, SeveralBanks) {
    const std::string second = folder + "second.pc3";
    const std::string third = folder + "third.pc3";
    // Bank 2: Bass again (same bytes from offset 8 on, another number), Organ,
    // Organ again. Bank 3 holds no Program.
    ASSERT_TRUE(bank_builder::WriteBytes(second, bank_builder::MakeBank({Record(0x8A, 40, "Bass"), Record(0x9B, 5, "Split"),
                                                                         Record(0x8A, 8, "Organ"), Record(0x8A, 9, "Organ")})));
    ASSERT_TRUE(bank_builder::WriteBytes(third, bank_builder::MakeBank({Record(0x9B, 1, "Only")})));
    // dupes points to the first equal object, not the nearest: with BANK, third, second, BANK the
    // Setup at 4:1 refers to 1:1, though 3:1 is equal too. The first of a group is not printed, so
    // a bank with two Organs gives one line. A lone bank gets plain positions and several get B:P.
    // For export, banks are numbered BANK first and then by the order of --also: with third before
    // second, 3:all means the three Programs of second.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::vector<std::string> written;  // number and name, as read back from OUT
    } cases[] = {
        {{"list", "BANK", second}, 0,
         "1:1\t70\tCello\n1:2\t-3\talto\n1:3\t12\tBass\n1:4\t70\t\xC3\x89tude\n2:1\t40\tBass\n2:2\t8\tOrgan\n2:3\t9\tOrgan\n", {}},
        {{"list", "--setups", third, "BANK", second}, 0, "1:1\t1\tOnly\n2:1\t5\tSplit\n3:1\t5\tSplit\n", {}},
        {{"list", "--csv", second, third}, 0, "position,number,name\n1:1,40,Bass\n1:2,8,Organ\n1:3,9,Organ\n", {}},
        {{"export", "--also", second, "BANK", "OUT", "2:2", "1", "blank", "2:1..2", "1:4"}, 0, "",
         {"1 Organ", "2 Cello", "4 Bass", "5 Organ", "6 \xC9tude"}},
        {{"export", "--also", third, "--also", second, "BANK", "OUT", "3:all", "3:all"}, 0, "",
         {"1 Bass", "2 Organ", "3 Organ", "4 Bass", "5 Organ", "6 Organ"}},
        {{"export", "--sort", "--also", second, "BANK", "OUT", "2:all", "1..2"}, 0, "",
         {"1 alto", "2 Bass", "3 Cello", "4 Organ", "5 Organ"}},
        {{"export", "--setups", "BANK", "--also", third, "OUT", "2:1", "all"}, 0, "", {"1 Only", "2 Split"}},
        {{"dupes", "BANK"}, 0, "", {}},
        {{"dupes", second}, 1, "3\t9\tOrgan\t2\n", {}},
        {{"dupes", "BANK", second, third}, 1, "2:1\t40\tBass\t1:3\n2:3\t9\tOrgan\t2:2\n", {}},
        {{"dupes", "--setups", "BANK", third, second, "BANK"}, 1, "3:1\t5\tSplit\t1:1\n4:1\t5\tSplit\t1:1\n", {}},
        {{"dupes", third}, 0, "", {}},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& word : c.arguments) line += word + " ";
        SCOPED_TRACE(line);
        std::remove(out.c_str());
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
        // The kind is read from the second word of the command line, so a case that writes Setups
        // must have --setups right there. Commands other than export leave written empty and skip
        // the check.
        if (!c.written.empty()) {
            EXPECT_EQ(Listing(out, c.arguments[1] == "--setups" ? Setups : Programs), c.written);
        }
    }
}

// A bank that cannot be read is named; the others are listed; exit 1.
TEST_F(CliTest, ListGoesOnPastABankThatCannotBeRead) {
    const std::string noSuchFile = platform::files::OpenForReading(folder + "missing.pc3").Error().reason;
    // The unreadable bank still takes up number 1, so the objects of BANK are 2:1 to 2:4;
    // positions keep matching the order of the command line.
    const Run run = Cli({"list", folder + "missing.pc3", "BANK"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "2:1\t70\tCello\n2:2\t-3\talto\n2:3\t12\tBass\n2:4\t70\t\xC3\x89tude\n");
    EXPECT_EQ(run.err, "velmorin-cli: " + folder + "missing.pc3: " + noSuchFile + "\n");
}

// list reads a name in pieces of 64 bytes: a long name is quoted as a
// whole, for a comma or a quote in any piece.
TEST_F(CliTest, ListCsvQuotesNamesThatNeedIt) {
    // The comma stands at byte 70, in the second piece, and the quote of longQuote at byte 130, in
    // the third (128 to 191). The pieces before it give no reason to quote, yet the opening quote
    // has to stand in front of the whole name.
    const std::string longName = std::string(70, 'L') + ", then more";
    const std::string longQuote = std::string(130, 'Q') + "\"";
    ASSERT_TRUE(bank_builder::WriteBytes(
        bank, bank_builder::MakeBank({Record(0x8A, 1, "a,\"b\" \xE9\xFF"), Record(0x8A, -2, "tab\there"),
                                      Record(0x8A, 3, "two\nlines\r"), Record(0x8A, 4, ""), Record(0x8A, 5, "\r"),
                                      Record(0x8A, 6, "\n"), Record(0x8A, 7, longName), Record(0x8A, 8, longQuote),
                                      Record(0x8A, 9, std::string(200, 'P'))})));
    // A comma, a quote, a carriage return or a line feed puts a name in quotes; a tab and an empty
    // name do not. Quotes within are doubled: the field of longQuote ends in three quotes, two for
    // its own and one that closes it.
    const std::string csvText = "position,number,name\n1,1,\"a,\"\"b\"\" \xE9\xFF\"\n2,-2,tab\there\n3,3,\"two\nlines\r\"\n4,4,\n"
                                "5,5,\"\r\"\n6,6,\"\n\"\n7,7,\"" + longName + "\"\n8,8,\"" + std::string(130, 'Q') +
                                "\"\"\"\n9,9," + std::string(200, 'P') + "\n";
    const Run raw = Cli({"list", "--csv", "--raw-names", "BANK"});
    EXPECT_EQ(raw.status, 0);
    EXPECT_EQ(raw.out, csvText);
    const Run csv = Cli({"list", "--csv", "BANK"});  // the same in UTF-8
    // The bytes E9 FF occur once in the text, in the first row, so one replacement turns the raw
    // expectation into the UTF-8 one: E9 becomes C3 A9 and FF becomes C3 BF.
    EXPECT_EQ(csv.out, std::string(csvText).replace(csvText.find("\xE9\xFF"), 2, "\xC3\xA9\xC3\xBF"));
    // Raw names in the plain listing are written without quoting or escaping, so a line feed in a
    // name splits its row over two lines.
    const Run plain = Cli({"list", "--raw-names", "BANK"});
    EXPECT_EQ(plain.out, "1\t1\ta,\"b\" \xE9\xFF\n2\t-2\ttab\there\n3\t3\ttwo\nlines\r\n4\t4\t\n5\t5\t\r\n6\t6\t\n\n"
                         "7\t7\t" + longName + "\n8\t8\t" + longQuote + "\n9\t9\t" + std::string(200, 'P') + "\n");
}

// Banks larger than the read buffer, with a record head, a name and a long
// name across its boundary, sound and cut short: list and check print
// what the in-memory reader finds.
TEST_F(CliTest, BanksLargerThanTheReadBuffer) {
    constexpr std::size_t Buffer = pc3::PassingBufferSize;
    std::vector<bank_builder::Bytes> records;
    // offset is the place in the file where the next record will begin, counted from behind the
    // bank's header. programAt needs it to compute how much filler to add.
    std::size_t offset = pc3::HeaderSize;
    // The size is added before the move, because a moved-from vector can no longer be asked for
    // it.
    const auto add = [&](bank_builder::Bytes record) {
        offset += record.size();
        records.push_back(std::move(record));
    };
    // Filler of another type up to `at`, then a Program named `name` there.
    const auto programAt = [&](std::size_t at, const std::string& name) {
        // A record with an empty name takes 21 bytes beside its data, so data of at - offset - 21
        // bytes makes the filler end exactly at `at`. The values are unsigned: `at` must be at
        // least 21 past offset, or the subtraction wraps to a huge size, so calls must go forward
        // through the file.
        add(Record(0x07, 0, "", at - offset - 21));
        add(Record(0x8A, static_cast<std::int32_t>(at % 1000), name));
    };
    programAt(Buffer - 8, "head across");                  // its head crosses the boundary
    // The name begins 20 bytes into its record, so starting 22 before the boundary leaves its
    // first two letters, na, on one side and the rest on the other.
    programAt(2 * Buffer - 22, "name across");             // its name does
    // Of the 300 letters 80 lie before the boundary, which is 100 less the 20 bytes in front of
    // the name, and 220 behind it.
    programAt(3 * Buffer - 100, std::string(300, 'N'));    // a long name does
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {      // and every kind of record, everywhere
        const bank_builder::Bytes random = bank_builder::MakeRandomBank(seed, 3000, 16, 1200);
        // The header and the 4-byte closing word are cut off, which leaves a run of records that
        // can stand in the middle of another bank. The run goes into the list as a single element.
        add(bank_builder::Bytes(random.begin() + pc3::HeaderSize, random.end() - 4));
    }
    const bank_builder::Bytes whole = bank_builder::MakeBank(records);
    ASSERT_GT(whole.size(), 20 * Buffer);

    // The cuts fall at chosen places. Buffer + 3 leaves 11 bytes of the record that starts at
    // Buffer - 8, so it breaks off before its name. 3 * Buffer + 7 leaves 107 bytes of the one
    // that starts at 3 * Buffer - 100, so it ends in the middle of its long name.
    for (const std::size_t size : {whole.size(), 3 * Buffer + 7, Buffer + 3}) {
        SCOPED_TRACE(size);
        const bank_builder::Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        ASSERT_TRUE(bank_builder::WriteBytes(bank, cut));
        for (const pc3::ObjectKind kind : {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups}) {
            PC3ObjectArray objects;
            // The in-memory reader sees the same bytes in one piece, with no boundary to cross, so
            // its objects and problems serve as the expectation for the commands that read in
            // buffers.
            const auto report = pc3::ReadPC3Bytes(cut.data(), cut.size(), pc3::TypeByte(kind), objects);
            // Names as a whole shown as text (or, raw, their bytes): list shows them piece by piece.
            const auto linesAfter = [&](const std::string& bankPrefix, bool raw = false) {
                std::string text;
                for (std::size_t i = 0; i < objects.GetCount(); ++i)
                    text += bankPrefix + std::to_string(i + 1) + "\t" + std::to_string(objects[i].number) + "\t" +
                            (raw ? std::string(objects[i].name) : plan::ShownName(objects[i].name)) + "\n";
                return text;
            };
            const std::string lines = linesAfter("");
            std::string warnings;
            for (const auto& problem : report.problems)
                warnings += "velmorin-cli: " + bank + ": warning: at offset " + std::to_string(problem.offset) + ": " +
                            pc3::DescribeCause(problem.cause) + "\n";
            const Run run = Cli(kind == pc3::ObjectKind::Programs ? std::vector<std::string>{"list", "BANK"}
                                          : std::vector<std::string>{"list", "--setups", "BANK"});
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, lines);
            EXPECT_EQ(run.err, warnings);
            if (kind == pc3::ObjectKind::Programs) {
                EXPECT_EQ(Cli({"list", "--raw-names", "BANK"}).out, linesAfter("", true));
            }
            if (kind == pc3::ObjectKind::Programs && size == whole.size()) {
                EXPECT_NE(lines.find("\thead across\n"), std::string::npos);
                EXPECT_NE(lines.find("\tname across\n"), std::string::npos);
                EXPECT_NE(lines.find("\t" + std::string(300, 'N') + "\n"), std::string::npos);
                // Positions B:P past 9, 99 and 999, with the bank before them.
                ASSERT_GT(objects.GetCount(), 1000u);
                const Run twice = Cli({"list", "BANK", "BANK"});
                EXPECT_EQ(twice.out, linesAfter("1:") + linesAfter("2:"));
            }
        }
        const Run check = Cli({"check", "BANK"});
        EXPECT_EQ(check.status, size == whole.size() ? 0 : 1);
        EXPECT_NE(check.out.find(size == whole.size() ? ": sound\n" : ": damaged at offset "), std::string::npos);
    }
}

// diff OLD NEW: one line per object of NEW with the OLD object it is, then
// the OLD objects left over; the whole output and the exit status.
TEST_F(CliTest, DiffMapsEachNewObjectToTheOldOneWithItsBytes) {
    const std::string other = folder + "other.pc3";
    const auto write = [&](std::vector<bank_builder::Bytes> records, bool closingWord = true) {
        return bank_builder::WriteBytes(other, bank_builder::MakeBank(records, closingWord));
    };
    // Makes the other bank by the export command itself, so diff is tested on files as export
    // writes them: numbered from 1, with blank slots. An option may stand among the items, as
    // --setups does in one case.
    const auto exportOf = [&](std::vector<std::string> items) {
        std::vector<std::string> arguments = {"export", "--force", "BANK", other};
        arguments.insert(arguments.end(), items.begin(), items.end());
        return Cli(arguments).status == 0;
    };
    std::vector<bank_builder::Bytes> renumbered = BankRecords();
    renumbered[0] = Record(0x8A, 71, "Cello");  // the same bytes from offset 8 on, another number
    std::vector<bank_builder::Bytes> removed = BankRecords();
    removed.erase(removed.begin() + 2);  // alto
    std::vector<bank_builder::Bytes> cut = BankRecords();
    bank_builder::SetLengthField(cut.back(), 5000);  // Etude runs past the end
    const std::string cutAt = std::to_string(bank_builder::MakeBank({cut.begin(), cut.end() - 1}, false).size());

    // The system's own words for a missing file.
    const std::string noSuchFile = platform::files::OpenForReading(folder + "missing.pc3").Error().reason;

    // makeOther is a function and not a bank made beforehand because the cases share one path: the
    // file has to be written when its turn comes. Objects are paired by their bytes, an old one
    // being used up once: with alto, Cello, alto, alto as OLD, the bank's one alto takes old 1,
    // and old 3 and 4 are left over with dashes in the NEW columns. Status 0 needs the same order
    // and the same numbers too, so an export of all, which numbers anew, gives 1 although no
    // object is missing.
    const struct {
        const char* what;
        std::function<bool()> makeOther;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"the same bank", [] { return true; }, {"diff", "BANK", "BANK"}, 0,
         "1\t70\t1\t70\tCello\n2\t-3\t2\t-3\talto\n3\t12\t3\t12\tBass\n4\t70\t4\t70\t\xC3\x89tude\n", ""},
        {"same order, numbered anew", [&] { return exportOf({"all"}); }, {"diff", "BANK", other}, 1,
         "1\t1\t1\t70\tCello\n2\t2\t2\t-3\talto\n3\t3\t3\t12\tBass\n4\t4\t4\t70\t\xC3\x89tude\n", ""},
        {"one number changed", [&] { return write(renumbered); }, {"diff", "BANK", other}, 1,
         "1\t71\t1\t70\tCello\n2\t-3\t2\t-3\talto\n3\t12\t3\t12\tBass\n4\t70\t4\t70\t\xC3\x89tude\n", ""},
        {"reordered with blanks", [&] { return exportOf({"3", "blank", "1", "blank"}); }, {"diff", "BANK", other}, 1,
         "1\t1\t3\t12\tBass\n2\t3\t1\t70\tCello\n-\t-\t2\t-3\talto\n-\t-\t4\t70\t\xC3\x89tude\n", ""},
        {"an object removed", [&] { return write(removed); }, {"diff", "BANK", other}, 1,
         "1\t70\t1\t70\tCello\n2\t12\t3\t12\tBass\n3\t70\t4\t70\t\xC3\x89tude\n-\t-\t2\t-3\talto\n", ""},
        {"an object added", [&] { return write(removed); }, {"diff", other, "BANK"}, 1,
         "1\t70\t1\t70\tCello\n2\t-3\t-\t-\talto\n3\t12\t2\t12\tBass\n4\t70\t3\t70\t\xC3\x89tude\n", ""},
        {"duplicates take the old objects in turn", [&] { return exportOf({"2", "1", "2", "2"}); },
         {"diff", other, "BANK"}, 1,
         "1\t70\t2\t2\tCello\n2\t-3\t1\t1\talto\n3\t12\t-\t-\tBass\n4\t70\t-\t-\t\xC3\x89tude\n-\t-\t3\t3\talto\n"
         "-\t-\t4\t4\talto\n",
         ""},
        {"duplicates in the new bank", [&] { return exportOf({"2", "1", "2"}); }, {"diff", "BANK", other}, 1,
         "1\t1\t2\t-3\talto\n2\t2\t1\t70\tCello\n3\t3\t-\t-\talto\n-\t-\t3\t12\tBass\n-\t-\t4\t70\t\xC3\x89tude\n", ""},
        {"setups", [&] { return exportOf({"--setups", "blank", "1"}); }, {"diff", "--setups", "BANK", other}, 1,
         "1\t2\t1\t5\tSplit\n", ""},
        {"no objects of the kind", [&] { return write({}); }, {"diff", "--setups", other, other}, 0, "", ""},
        {"damage is a warning", [&] { return write(cut, false); }, {"diff", other, "BANK"}, 1,
         "1\t70\t1\t70\tCello\n2\t-3\t2\t-3\talto\n3\t12\t3\t12\tBass\n4\t70\t-\t-\t\xC3\x89tude\n",
         "velmorin-cli: " + other + ": warning: at offset " + cutAt + ": a record running past the end of the file\n"},
        {"csv", [&] { return exportOf({"blank", "4"}); }, {"diff", "--csv", "BANK", other}, 1,
         "new_position,new_number,old_position,old_number,name\n1,2,4,70,\xC3\x89tude\n-,-,1,70,Cello\n-,-,2,-3,alto\n"
         "-,-,3,12,Bass\n",
         ""},
        {"a missing file", [] { return true; }, {"diff", "BANK", folder + "missing.pc3"}, 2, "",
         "velmorin-cli: " + folder + "missing.pc3: " + noSuchFile + "\n"},
        {"not a PC3 file", [&] { return bank_builder::WriteBytes(other, {'c', 'o', 'o', 'l'}); }, {"diff", other, "BANK"}, 2,
         "", "velmorin-cli: " + other + ": not a PC3 file: it does not begin with COOL\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The other file is removed first so that a case cannot pass on what an earlier one wrote;
        // the two cases that need no second bank return true without making it.
        std::remove(other.c_str());
        ASSERT_TRUE(c.makeOther());
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(CliTest, DiffCsvQuotesNamesThatNeedIt) {
    // Byte 80 is a control character in ISO-8859-1, yet CSV converts it like other high bytes, to
    // C2 80, where the plain listing would print \x80 as text.
    const std::string name = "a,\"b\" \xE9\xFF\x80";
    ASSERT_TRUE(bank_builder::WriteBytes(bank, bank_builder::MakeBank({Record(0x8A, 1, name), Record(0x8A, 2, "plain")})));
    const Run run = Cli({"diff", "--csv", "BANK", "BANK"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "new_position,new_number,old_position,old_number,name\n"
                       "1,1,1,1,\"a,\"\"b\"\" \xC3\xA9\xC3\xBF\xC2\x80\"\n2,2,2,2,plain\n");
    EXPECT_EQ(Cli({"diff", "--csv", "--raw-names", "BANK", "BANK"}).out,
              "new_position,new_number,old_position,old_number,name\n"
              "1,1,1,1,\"a,\"\"b\"\" \xE9\xFF\x80\"\n2,2,2,2,plain\n");
}

TEST_F(CliTest, DiffUsageErrors) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"diff", "BANK"}, {"diff", "BANK", "BANK", "BANK"}, {"diff", "--sort", "BANK", "BANK"}}) {
        const Run run = Cli(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
}

// The tests compare this text byte for byte with what the program prints, line breaks included, so
// a new option has to be entered here as well as in the program. Help below begins with Usage; it
// can do so at namespace scope because such objects of one source file are initialised in the
// order they stand, so Usage must come first.
const std::string Usage =
    "usage: velmorin-cli list [--setups] [--both] [--csv] [--html] [--raw-names] BANK...\n"
    "       velmorin-cli export [--setups] [--sort] [--keep-numbers] [--force [--drop-others]] [--also BANK]... [--save-plan PLAN]... BANK OUT ITEM...\n"
    "       velmorin-cli export --plan PLAN [--accept-changes] [--bank N=PATH]... [--sort] [--force [--drop-others]] [--save-plan PLAN]... OUT\n"
    "       velmorin-cli dupes [--setups] [--both] [--raw-names] BANK...\n"
    "       velmorin-cli check BANK\n"
    "       velmorin-cli diff [--setups] [--both] [--csv] [--raw-names] OLD NEW\n"
    "       velmorin-cli plan [--csv] [--html] [--raw-names] [--bank N=PATH]... PLAN\n"
    "       velmorin-cli find [--setups] [--favourites] [--unused-in PLAN]... [--csv] [--raw-names] [--library FILE]... TEXT BANK|FOLDER...\n"
    "       velmorin-cli tag [--setups] [--add TAG]... [--remove TAG]... [--favourite] [--no-favourite] [--library FILE]... BANK... ITEM...\n"
    "       velmorin-cli tags [--library FILE]...\n"
    "       velmorin-cli --help | --version\n";

// Word for word what the manual page and docs/cli.md describe.
const std::string Help = Usage +
    "\n"
    "list    prints each Program (or Setup) of each BANK in file order: its\n"
    "        position from 1, a tab, its stored number, a tab, its name. With\n"
    "        several BANKs a position is B:P, B the bank's place among them\n"
    "        from 1 (2:7 is the 7th of the second BANK). --csv prints the same\n"
    "        as CSV with the header line position,number,name. --html prints\n"
    "        the contents list page to print: each object's running number,\n"
    "        name, bank (with several BANKs) and stored number. --both lists\n"
    "        the Programs and the Setups, each line with its kind (Programs or\n"
    "        Setups) first and each kind's positions counted on their own; the\n"
    "        page shows each kind under its heading. A BANK may be a FOLDER:\n"
    "        its PC3 files and those of its subfolders, in name order.\n"
    "export  writes OUT with the ITEMs in the order given, numbered from 1:\n"
    "        ITEM is a position P, a range A..C, all, or blank (an empty\n"
    "        numbered slot); B:P, B:A..C and B:all take them from bank B.\n"
    "        The items are Programs (Setups with --setups); the item setups:\n"
    "        makes the items after it Setups, programs: Programs again: OUT\n"
    "        then holds the Programs, numbered from 1, then the Setups,\n"
    "        numbered from 1. --keep-numbers puts each object at the slot of\n"
    "        its own stored number, with blank slots between (two objects of\n"
    "        one number, or a number below 1, is wrong usage).\n"
    "        BANK is bank 1; each --also BANK adds the next bank (2, 3, ...);\n"
    "        an ITEM without B: is of bank 1. --sort then sorts by name as\n"
    "        Sort Alpha does. An existing OUT is replaced only with --force,\n"
    "        and only when the export writes everything it holds: records of\n"
    "        another kind, and objects equal from byte 8 on to none written,\n"
    "        are lost unless --drop-others is given too. --save-plan PLAN also\n"
    "        writes the plan of what was exported (an existing PLAN, only with\n"
    "        --force). --plan PLAN takes OUT alone, no BANK and no ITEM: it\n"
    "        exports the plan's rows as found again in its banks, and writes\n"
    "        nothing when a row changed or went missing, unless --accept-changes\n"
    "        is given: a changed row then takes the object of its name, and a\n"
    "        missing row becomes a blank slot (a plan saved keeps its row).\n"
    "        --bank N=PATH reads the plan's bank N from PATH. A BANK may be a\n"
    "        FOLDER: its PC3 files and those of its subfolders, in name order,\n"
    "        each the next bank.\n"
    "dupes   prints each object equal from byte 8 on to one before it (in an\n"
    "        earlier BANK, or earlier in the same): its position, its stored\n"
    "        number, its name and the position of the first object equal to\n"
    "        it, separated by tabs; positions as list prints them. --both\n"
    "        looks among the Programs, then among the Setups, each line with\n"
    "        its kind first. Exits with 0 when there is no duplicate, 1 when\n"
    "        there is one.\n"
    "check   reports the magic, the records of each type, and any damage;\n"
    "        exits with 1 when BANK is damaged.\n"
    "diff    tells which object of OLD each Program (or Setup) of NEW is, by\n"
    "        their bytes from offset 8 on: one line per object of NEW with its\n"
    "        position and number, then the position and number in OLD (- - for\n"
    "        none), then the name; then a line for each object of OLD left over.\n"
    "        --csv prints CSV with a header line. --both compares the Programs,\n"
    "        then the Setups, each line with its kind in a first column. Exits\n"
    "        with 0 when NEW holds the same objects in the same order with the\n"
    "        same numbers, else 1.\n"
    "plan    prints each row of PLAN as found again in its banks now: its slot\n"
    "        number, its status (same, moved, changed, missing or blank), its\n"
    "        bank, the object's stored number there and its name, tab-separated.\n"
    "        --csv prints the same as CSV with the header line\n"
    "        slot,status,bank,number,name; --html prints the contents list page\n"
    "        to print. A plan of both kinds prints each row's kind (Programs or\n"
    "        Setups) first, in a column \"kind\" of its own, the Programs first.\n"
    "        Exit status 1 when a row is changed or missing.\n"
    "        --bank N=PATH reads the plan's bank N from PATH.\n"
    "find    prints the Programs (or Setups) of the BANKs whose name contains\n"
    "        each word of TEXT, or that carry a tag equal to it, letters of\n"
    "        either case alike, as list prints them, with their tags after a\n"
    "        tab (--csv: as list --csv, with a tags column). A FOLDER stands\n"
    "        for its PC3 files and those of its subfolders, in name order.\n"
    "        --favourites finds favourites alone; --unused-in PLAN only those\n"
    "        the plan's rows do not hold. TEXT \"\" finds every object. Exit\n"
    "        status 0 when something was found, 1 when nothing was, 2 when a\n"
    "        bank or the plan cannot be read. Favourites and tags come from the\n"
    "        library (--library FILE names another).\n"
    "tag     changes the library for the Programs (or Setups) that the ITEMs\n"
    "        name in the BANKs, as export takes ITEMs (P, A..C, all, B:P, ...;\n"
    "        bank B among the BANKs, a FOLDER standing for its PC3 files):\n"
    "        --add TAG and --remove TAG add and remove a tag (one word),\n"
    "        --favourite and --no-favourite make them favourites or not. A\n"
    "        tag or favourite belongs to the object itself, in every bank that\n"
    "        holds it. The change is made whole or not at all.\n"
    "tags    prints every tag of the library with the number of objects that\n"
    "        carry it, after a tab, one tag a line.\n"
    "\n"
    "Names are written in UTF-8, each byte its ISO-8859-1 character, with\n"
    "control characters escaped (\\t, \\n, \\x1b, and \\\\ for a backslash), so\n"
    "that one line is one row; --raw-names writes their bytes as they are.\n"
    "A BANK, OLD or NEW of - is standard input.\n"
    "A damaged BANK gets a warning and what could be read of it is used.\n"
    "Exit status: 0 done, 1 failed (or: banks differ, duplicates found, damage\n"
    "found; plan: a row changed or missing; find: nothing found), 2 wrong\n"
    "usage (dupes, diff and find: also a BANK that cannot be read; plan,\n"
    "export --plan and find --unused-in: a PLAN that cannot be read).\n";

// --help wins wherever it stands, unless a problem comes before it.
TEST_F(CliTest, HelpAndVersion) {
    // Help is granted before required words are checked, so a lone list --help succeeds without a
    // BANK. Words after it are not looked at either: export BANK --help --bogus prints help, while
    // list --bogus --help, among the wrong-usage cases, fails on bogus.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--help", "list"}, {"list", "--help"}, {"export", "BANK", "--help", "--bogus"},
             {"check", "--help", "BANK", "BANK"}, {"diff", "--setups", "--help"}, {"dupes", "--help"},
             {"list", "-h", "BANK"}, {"export", "BANK", "-h"}, {"plan", "-h"}, {"check", "-h"}}) {
        SCOPED_TRACE(arguments.back());
        const Run run = Cli(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, Help);
        EXPECT_EQ(run.err, "");
    }
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{{"--version"}, {"--version", "x"}}) {
        const Run version = Cli(arguments);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, std::string("velmorin-cli ") + VELMORIN_VERSION + "\n");
    }
}

// Every way a command line can be wrong: one line that says what, then the
// usage, exit status 2.
TEST_F(CliTest, WrongUsageSaysWhatThenTheUsage) {
    // The table fixes how words are taken apart. One trailing dash means negation: --csv- is
    // refused as such, and --a-- is an unknown option a- with that one dash taken off. A name ends
    // at the first character that cannot be part of it, so --setups: complains of what follows the
    // option, and --cs with an accented letter reports cs. A single dash takes the whole word, so
    // -hh is not help twice but the unknown option hh. P.vplan need not exist, since these
    // mistakes are found before a plan is read.
    const struct {
        std::vector<std::string> arguments;
        std::string says;  // the line before the usage, without "velmorin-cli: "
    } cases[] = {
        {{}, ""},
        {{""}, ""},
        {{"sort", "BANK"}, "unknown command 'sort'"},
        {{"-x"}, "unknown command '-x'"},
        {{"List", "BANK"}, "unknown command 'List'"},
        {{"list"}, "The required parameter 'BANK' was not specified."},
        {{"list", "--setups"}, "The required parameter 'BANK' was not specified."},
        {{"export", "BANK"}, "The required parameter 'OUT' was not specified."},
        {{"export", "BANK", "OUT"}, "The required parameter 'ITEM' was not specified."},
        {{"diff", "BANK"}, "The required parameter 'NEW' was not specified."},
        {{"check", "BANK", "OUT"}, "Unexpected parameter '" + out + "'"},
        {{"diff", "BANK", "BANK", "x y"}, "Unexpected parameter 'x y'"},
        {{"list", "--sort", "BANK"}, "Unknown long option 'sort'"},
        {{"check", "--setups", "BANK"}, "Unknown long option 'setups'"},
        {{"list", "--bogus", "--help"}, "Unknown long option 'bogus'"},
        {{"list", "--CSV", "BANK"}, "Unknown long option 'CSV'"},
        {{"list", "--cs", "BANK"}, "Unknown long option 'cs'"},
        {{"list", "---csv", "BANK"}, "Unknown long option '-csv'"},
        {{"list", "--=x", "BANK"}, "Unknown long option ''"},
        {{"list", "---", "BANK"}, "Unknown long option ''"},
        {{"list", "--a--", "BANK"}, "Unknown long option 'a-'"},
        {{"list", "--cs\xC3\xA9", "BANK"}, "Unknown long option 'cs'"},
        {{"list", "--csv-", "BANK"}, "Option 'csv' can't be negated"},
        {{"export", "--also-", "BANK"}, "Option 'also' can't be negated"},
        {{"list", "--help-"}, "Option 'help' can't be negated"},
        {{"list", "--csv=1", "BANK"}, "Unexpected characters following option 'csv'."},
        {{"list", "--setups:", "BANK"}, "Unexpected characters following option 'setups'."},
        {{"list", "--help=no"}, "Unexpected characters following option 'help'."},
        {{"export", "--also"}, "Option 'also' requires a value."},
        {{"export", "BANK", "OUT", "1", "--also"}, "Option 'also' requires a value."},
        {{"list", "-hh", "BANK"}, "Unknown option 'hh'"},
        {{"list", "-setups", "BANK"}, "Unknown option 'setups'"},
        {{"list", "-1", "BANK"}, "Unknown option '1'"},
        {{"list", "-@", "BANK"}, "Unknown option ''"},
        {{"export", "BANK", "OUT", "-x"}, "Unknown option 'x'"},
        {{"export", "--plan", "P.vplan"}, "The required parameter 'OUT' was not specified."},
        {{"export", "--plan", "P.vplan", "OUT", "1"}, "Unexpected parameter '1'"},
        {{"export", "OUT", "--plan=P.vplan", "--setups"}, "Option 'setups' cannot be given with 'plan'"},
        {{"export", "--also", "BANK", "--plan", "P.vplan", "OUT"}, "Option 'also' cannot be given with 'plan'"},
        {{"plan"}, "The required parameter 'PLAN' was not specified."},
        {{"plan", "P.vplan", "P.vplan"}, "Unexpected parameter 'P.vplan'"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& word : c.arguments) line += word + " ";
        SCOPED_TRACE(line);
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, (c.says.empty() ? "" : "velmorin-cli: " + c.says + "\n") + Usage);
    }
}

// The forms a command line may take besides the plainest.
TEST_F(CliTest, OptionsStandAnywhereAndTakeTheirValueAnyWay) {
    const std::string listing = "1\t70\tCello\n2\t-3\talto\n3\t12\tBass\n4\t70\t\xC3\x89tude\n";
    // An option that takes a value takes the next word whatever it looks like, so --also --help
    // names a bank called --help. A space, = or : may join the two. Elsewhere in export a word
    // like -1 goes before other problems: it is reported as a wrong item even behind --bogus or in
    // front of --help. After a -- the word --csv is a bank's path, hence the failure with status 1
    // for a file that is not there.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string errStart;
        std::vector<std::string> written;  // number and name, as read back from OUT
    } cases[] = {
        {{"list", "BANK", "--setups"}, 0, "1\t5\tSplit\n", "", {}},
        {{"list", "--setups", "--setups", "BANK"}, 0, "1\t5\tSplit\n", "", {}},
        {{"list", "--", "--", "BANK"}, 0, listing, "", {}},  // each "--" is dropped
        {{"list", "--", "--csv"}, 1, "", "velmorin-cli: --csv: ", {}},
        {{"list", ""}, 1, "", "velmorin-cli: : ", {}},
        {{"export", "--also", "BANK", "BANK", "OUT", "2:2"}, 0, "", "", {"1 alto"}},
        {{"export", "--also=" + bank, "BANK", "OUT", "2:2"}, 0, "", "", {"1 alto"}},
        {{"export", "--also:" + bank, "BANK", "OUT", "2:2"}, 0, "", "", {"1 alto"}},
        {{"export", "BANK", "OUT", "2:2", "--also", "BANK", "--sort", "1"}, 0, "", "", {"1 alto", "2 Cello"}},
        {{"export", "--also", "-1", "BANK", "OUT", "1"}, 1, "", "velmorin-cli: -1: ", {}},  // a bank named -1
        {{"export", "--also", "--help", "BANK", "OUT", "1"}, 1, "", "velmorin-cli: --help: ", {}},
        {{"export", "--also", "", "BANK", "OUT", "1"}, 1, "", "velmorin-cli: : ", {}},
        // "-1" is a wrong item wherever it stands, before any other problem.
        {{"export", "BANK", "OUT", "--", "-1"}, 2, "", "velmorin-cli: not a position: -1\n", {}},
        {{"export", "--bogus", "-1"}, 2, "", "velmorin-cli: not a position: -1\n", {}},
        {{"export", "-1", "--help"}, 2, "", "velmorin-cli: not a position: -1\n", {}},
        {{"export", "--also=" + bank, "-2..3"}, 2, "", "velmorin-cli: not a position: -2..3\n", {}},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& word : c.arguments) line += word + " ";
        SCOPED_TRACE(line);
        std::remove(out.c_str());
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        // rfind from position 0 matches just at the start, a test for a prefix. An empty prefix
        // matches any text, so cases that expect no message get the separate comparison.
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
        if (c.errStart.empty()) {
            EXPECT_EQ(run.err, "");
        }
        if (c.status == 0 && c.arguments[0] == "export") {
            EXPECT_EQ(Listing(out, Programs), c.written);
        }
    }
}

// A plan saved by an export, printed and exported again; then the bank
// changes under it: changed and missing rows stop the export unless
// accepted, and the plan command's exit status tells them.
TEST_F(CliTest, PlansSavedPrintedAndExportedAgain) {
    const std::string plan = folder + "gig.vplan";
    // Items 3, blank and 1 give Bass in slot 1, an empty slot 2 and Cello in slot 3. Those slots
    // are the rows that the plan keeps and that the cases below look up again.
    Run run = Cli({"export", "BANK", "OUT", "3", "blank", "1", "--save-plan", plan});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string asExported = "1 Bass|3 Cello";
    // Joins the listing with bars so that a table row can hold it as one string: Bass in slot 1
    // and Cello in slot 3 read 1 Bass|3 Cello.
    const auto written = [&](const std::string& path) {
        std::string text;
        for (const std::string& line : Listing(path, Programs)) text += (text.empty() ? "" : "|") + line;
        return text;
    };
    EXPECT_EQ(written(out), asExported);
    // Item 1 writes Cello alone while OUT holds Bass too, so --force without --drop-others fails
    // here and OUT keeps both rows.
    EXPECT_EQ(Cli({"export", "BANK", "OUT", "1", "--force", "--save-plan", plan}).status, 1);  // PLAN exists
    EXPECT_EQ(written(out), asExported);

    // A row is looked up by its bytes and, failing that, by its name. Bass with 9 data bytes
    // instead of 5 has other bytes under the same name, so it is changed; Cello with the same
    // bytes at position 3 instead of 1 is moved, which does not stop an export. When Bass is gone
    // there is no name to fall back on: the row is missing, and accepting it leaves slot 1 blank,
    // so Cello keeps slot 3.
    const struct {
        const char* what;
        std::vector<bank_builder::Bytes> bank;  // the bank as it is now
        int status;
        std::string printed;   // by plan
        std::string csv;       // its third line by plan --csv
        std::string exported;  // by export --plan --accept-changes
        std::string refused;   // by export --plan: its first line, or "" when it exports
    } cases[] = {
        {"as it was", BankRecords(), 0, "1\tsame\tbank.pc3\t12\tBass\n2\tblank\t\t\t\n3\tsame\tbank.pc3\t70\tCello\n",
         "2,blank,,,", asExported, ""},
        {"Bass changed, Cello moved",
         {Record(0x8A, -3, "alto"), Record(0x8A, 12, "Bass", 9), Record(0x8A, 70, "Cello")}, 1,
         "1\tchanged\tbank.pc3\t12\tBass\n2\tblank\t\t\t\n3\tmoved\tbank.pc3\t70\tCello\n", "2,blank,,,",
         asExported, "velmorin-cli: " + plan + ": row 1 \"Bass\": changed\n"},
        {"Bass gone", {Record(0x8A, 70, "Cello", 5)}, 1,
         "1\tmissing\tbank.pc3\t\tBass\n2\tblank\t\t\t\n3\tsame\tbank.pc3\t70\tCello\n", "2,blank,,,",
         "3 Cello", "velmorin-cli: " + plan + ": row 1 \"Bass\": missing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bank_builder::WriteBytes(bank, bank_builder::MakeBank(c.bank)));
        run = Cli({"plan", plan});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.printed);
        EXPECT_EQ(run.err, "");
        run = Cli({"plan", "--csv", plan});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "slot,status,bank,number,name");
        EXPECT_NE(run.out.find("\n" + c.csv + "\n"), std::string::npos) << run.out;

        std::remove(out.c_str());
        // An empty refused means that the export must succeed; the comparison of the message then
        // compares two empty strings, and the status and the existence of OUT carry the test.
        run = Cli({"export", "--plan", plan, "OUT"});
        EXPECT_EQ(run.status, c.refused.empty() ? 0 : 1);
        EXPECT_EQ(run.err.substr(0, c.refused.size()), c.refused);
        EXPECT_EQ(Exists(out), c.refused.empty());
        // --force is needed where the run before has just written OUT. It gets by without
        // --drop-others, as the same two objects are written again.
        run = Cli({"export", "--plan", plan, "--accept-changes", "--force", "OUT"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(written(out), c.exported);
    }

    // A bank that cannot be read: its rows are missing, and it is said why.
    std::remove(bank.c_str());
    run = Cli({"plan", plan});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "1\tmissing\tbank.pc3\t\tBass\n2\tblank\t\t\t\n3\tmissing\tbank.pc3\t\tCello\n");
    EXPECT_EQ(run.err.rfind("velmorin-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("bank.pc3: "), std::string::npos) << run.err;
}

// A plan whose bank moved: a plan saved from it keeps every row and the bank's
// line, and --bank N=PATH reads the bank where it is now.
TEST_F(CliTest, PlansKeepWhatTheyKnowAndFindAMovedBank) {
    const auto text = [](const std::string& path) {
        std::stringstream read;
        read << std::ifstream(path, std::ios::binary).rdbuf();
        return read.str();
    };
    const std::string plan = folder + "gig.vplan", saved = folder + "saved.vplan", again = folder + "again.vplan";
    ASSERT_EQ(Cli({"export", "BANK", "OUT", "3", "blank", "1", "--save-plan", plan}).status, 0);
    const std::string moved = folder + "moved.pc3";
    std::filesystem::rename(bank, moved);

    // Exported with the bank gone, the rows are blanks, and the plan saved
    // is the plan read.
    std::remove(out.c_str());
    // The rows come out as blank slots, so the listing is empty, but the saved plan keeps Bass and
    // Cello with their bank line. Saving the blanks instead would lose for good what to look for
    // once the bank is back.
    Run run = Cli({"export", "--plan", plan, "--accept-changes", "OUT", "--save-plan", saved});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Listing(out, Programs), std::vector<std::string>{});
    EXPECT_EQ(text(saved), text(plan));

    run = Cli({"plan", "--bank", "1=" + moved, saved});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1\tsame\tmoved.pc3\t12\tBass\n2\tblank\t\t\t\n3\tsame\tmoved.pc3\t70\tCello\n");
    EXPECT_EQ(run.err, "");
    // In --bank=1=PATH the first = ends the option's name and the second parts the bank number
    // from the path. The plan saved this time carries the bank's new place.
    run = Cli({"export", "--plan", saved, "--bank=1=" + moved, "--force", "--drop-others", "OUT", "--save-plan", again});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Listing(out, Programs), (std::vector<std::string>{"1 Bass", "3 Cello"}));
    EXPECT_NE(text(again).find("\nbank moved.pc3\n"), std::string::npos) << text(again);

    // Banks count from 1, so 0 is a malformed N=PATH, while 2 is well formed and fails because the
    // plan has 1 bank. Both are wrong usage with status 2 and print no rows.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } wrong[] = {
        {{"plan", "--bank", "2=" + moved, plan}, "velmorin-cli: --bank 2=" + moved + ": the plan has 1 bank\n"},
        {{"plan", "--bank", "0=" + moved, plan}, "velmorin-cli: --bank 0=" + moved + ": N=PATH was expected"},
        {{"plan", "--bank", moved, plan}, "velmorin-cli: --bank " + moved + ": N=PATH was expected"},
        {{"plan", "--bank", "1=", plan}, "velmorin-cli: --bank 1=: N=PATH was expected"},
        {{"export", "--bank", "1=" + moved, "BANK", "OUT", "1"}, "velmorin-cli: --bank goes with --plan\n"},
    };
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.err);
        run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    }
}

// A plan that cannot be read: exit status 2, one line naming the file, the
// line and the fault; nothing is written.
TEST_F(CliTest, APlanThatCannotBeReadIsWrongUsage) {
    const std::string plan = folder + "bad.vplan";
    // The fourth line refers to bank 2 after a single bank line, so the message has to name that
    // line and the length of the list.
    std::ofstream(plan) << "velmorin-plan 1\nmode Programs\nbank bank.pc3\n2 1 " << std::string(32, 'f') << " X\n";
    const std::string says = "velmorin-cli: The plan \"" + plan +
                             "\" cannot be read: line 4: bank 2 is past the list of banks (1)\n";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"plan", plan}, {"plan", "--html", plan}, {"export", "--plan", plan, "OUT"}}) {
        const Run run = Cli(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, says);
    }
    EXPECT_FALSE(Exists(out));
    EXPECT_EQ(Cli({"plan", folder + "none.vplan"}).status, 2);
}

// The contents list page of banks as they are, and of a plan as found.
TEST_F(CliTest, HtmlContentsListsOfBanksAndPlans) {
    Run run = Cli({"list", "--html", "BANK"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("<h1>bank.pc3</h1>"), std::string::npos);
    EXPECT_NE(run.out.find("<td class=\"slot\">4</td><td class=\"name\">\xC3\x89tude</td><td class=\"number\">70</td>"),
              std::string::npos)
        << run.out;
    const std::string other = folder + "other.pc3";
    ASSERT_TRUE(bank_builder::WriteBytes(other, bank_builder::MakeBank(BankRecords())));
    run = Cli({"list", "--html", "--setups", "BANK", other});
    EXPECT_NE(run.out.find("<h1>bank.pc3, other.pc3</h1>"), std::string::npos);
    // The running number goes on across banks: Split of other.pc3 is object 2 on the page,
    // although its position in its own bank is 1.
    EXPECT_NE(run.out.find("<td class=\"slot\">2</td><td class=\"name\">Split</td><td class=\"bank\">other.pc3</td>"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(Cli({"list", "--html", "--csv", "BANK"}).status, 2);

    const std::string plan = folder + "gig.vplan";
    ASSERT_EQ(Cli({"export", "BANK", "OUT", "blank", "4", "--save-plan", plan}).status, 0);
    run = Cli({"plan", "--html", plan});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("<h1>gig.vplan</h1>"), std::string::npos);
    // A blank row keeps its slot number and gets a non-breaking space for a name, so the object
    // behind it stays at 2 on the printed page.
    EXPECT_NE(run.out.find("<td class=\"slot\">1</td><td class=\"name\">&nbsp;</td><td></td></tr>\n"
                           "<tr><td class=\"slot\">2</td><td class=\"name\">\xC3\x89tude</td>"),
              std::string::npos)
        << run.out;
}

// --both: every line with its kind first, each kind's positions its own;
// dupes and diff look within each kind, the Programs first.
TEST_F(CliTest, BothKindsInListDupesAndDiff) {
    const std::string twice = folder + "twice.pc3";
    // bank.pc3, then a Setup equal to its Split, and a Program equal to none.
    std::vector<bank_builder::Bytes> records = BankRecords();
    // The added Setup has another number but the same bytes from offset 8, so dupes reports it,
    // and diff gives old position 1 to the first Split and leaves this one with dashes.
    records.push_back(Record(0x9B, 6, "Split"));
    records.push_back(Record(0x8A, 9, "New"));
    ASSERT_TRUE(bank_builder::WriteBytes(twice, bank_builder::MakeBank(records)));
    // list follows the file, so the Setup's line stands between Cello and alto; dupes and diff go
    // through the Programs and then the Setups. Positions count within a kind and bank: in the
    // second bank the Setups are 2:1 and 2:2, and New is 2:5 although it is the eighth record.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    } cases[] = {
        {{"list", "--both", "BANK"},
         0,
         "Programs\t1\t70\tCello\nSetups\t1\t5\tSplit\nPrograms\t2\t-3\talto\nPrograms\t3\t12\tBass\n"
         "Programs\t4\t70\t\xC3\x89tude\n"},
        {{"list", "--both", "--csv", "BANK", twice},
         0,
         "kind,position,number,name\nPrograms,1:1,70,Cello\nSetups,1:1,5,Split\nPrograms,1:2,-3,alto\n"
         "Programs,1:3,12,Bass\nPrograms,1:4,70,\xC3\x89tude\nPrograms,2:1,70,Cello\nSetups,2:1,5,Split\n"
         "Programs,2:2,-3,alto\nPrograms,2:3,12,Bass\nPrograms,2:4,70,\xC3\x89tude\nSetups,2:2,6,Split\nPrograms,2:5,9,New\n"},
        {{"dupes", "--both", twice}, 1, "Setups\t2\t6\tSplit\t1\n"},
        {{"dupes", "--both", "BANK"}, 0, ""},
        {{"diff", "--both", "BANK", twice},
         1,
         "Programs\t1\t70\t1\t70\tCello\nPrograms\t2\t-3\t2\t-3\talto\nPrograms\t3\t12\t3\t12\tBass\n"
         "Programs\t4\t70\t4\t70\t\xC3\x89tude\nPrograms\t5\t9\t-\t-\tNew\nSetups\t1\t5\t1\t5\tSplit\n"
         "Setups\t2\t6\t-\t-\tSplit\n"},
        {{"diff", "--both", "--csv", "BANK", "BANK"},
         0,
         "kind,new_position,new_number,old_position,old_number,name\nPrograms,1,70,1,70,Cello\n"
         "Programs,2,-3,2,-3,alto\nPrograms,3,12,3,12,Bass\nPrograms,4,70,4,70,\xC3\x89tude\nSetups,1,5,1,5,Split\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1] + " " + c.arguments[2]);
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
    const Run page = Cli({"list", "--both", "--html", "BANK"});
    EXPECT_EQ(page.status, 0) << page.err;
    // The page is checked by the order of offsets: heading, Cello, Bass, second heading, Split. A
    // missing Programs heading gives npos, the largest value, and fails the comparison with Cello;
    // a missing Setups heading would let the comparison with Bass pass, hence the assertion on it
    // first.
    const std::size_t programsAt = page.out.find("<h2>Programs</h2>");
    const std::size_t setupsAt = page.out.find("<h2>Setups</h2>");
    ASSERT_NE(setupsAt, std::string::npos);
    EXPECT_LT(programsAt, page.out.find(">Cello<"));
    EXPECT_LT(page.out.find(">Bass<"), setupsAt);
    EXPECT_GT(page.out.find(">Split<"), setupsAt);
    const Run both = Cli({"list", "--both", "--setups", "BANK"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("cannot be given with"), std::string::npos) << both.err;
}

namespace {

std::string BytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A name of every byte from 0x01 to 0xFF, and how the plain output shows it:
// each byte its ISO-8859-1 character in UTF-8, control characters escaped.
const std::string EveryByte = [] {
    // Starts at 1 because a zero byte ends a name in the bank. The result is 255 bytes long.
    std::string name;
    for (int byte = 1; byte < 256; ++byte) name += static_cast<char>(byte);
    return name;
}();

// Works out the expected text on its own instead of calling ShownName, so an error there cannot
// hide in the expectation. The cast to unsigned char is needed where char is signed, as C9 would
// otherwise be negative and take the wrong branch. Tab, line feed, carriage return and backslash
// come before the general ranges since they have short escapes: byte 1B becomes \x1b and 85
// becomes \x85, while C9 is written as C3 89.
std::string EveryByteShown() {
    std::string text;
    for (const char c : EveryByte) {
        const auto byte = static_cast<unsigned char>(c);
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", byte);
        if (c == '\t') text += "\\t";
        else if (c == '\n') text += "\\n";
        else if (c == '\r') text += "\\r";
        else if (c == '\\') text += "\\\\";
        else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0)) text += hex;
        else if (byte < 0x80) text += c;
        else text += {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
    }
    return text;
}

// The form for CSV: nothing is escaped, so control characters below 80 stay as they are and 85
// becomes C2 85, where EveryByteShown gives \x85.
std::string EveryByteInUtf8() {
    std::string text;
    for (const char c : EveryByte) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) text += c;
        else text += {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
    }
    return text;
}

// A CSV field in quotes, its quotes doubled.
std::string CsvQuoted(std::string text) {
    // Inserting at the quote moves the found one to at + 1, so the search goes on from at + 2.
    // Starting any earlier would find the same quote again and not end. The text a"b becomes
    // "a""b".
    for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 2)) text.insert(at, "\"");
    return "\"" + text + "\"";
}

}  // namespace

// An existing OUT or --save-plan PLAN is replaced only with --force, with a
// plan as with banks: without it the command fails and every file stays as
// it was.
TEST_F(CliTest, ExistingFilesOfAPlanExportAreReplacedOnlyWithForce) {
    const std::string plan = folder + "gig.vplan", other = folder + "other.vplan";
    ASSERT_EQ(Cli({"export", "BANK", "OUT", "1", "3", "--save-plan", plan}).status, 0);
    // Both are kept for comparison: the plan must stay unchanged through the refused runs, and
    // exporting it at the end must give the first OUT byte for byte.
    const std::string planText = BytesOf(plan), outBytes = BytesOf(out);
    const std::string kept = "kept\n";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> existing;  // made before the run, holding `kept`
    } cases[] = {
        {"export --plan over OUT", {"export", "--plan", plan, "OUT"}, {out}},
        {"export --save-plan over PLAN", {"export", "BANK", "OUT", "1", "--save-plan", other}, {other}},
        {"export --plan --save-plan over PLAN", {"export", "--plan", plan, "OUT", "--save-plan", other}, {other}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(out.c_str());
        std::remove(other.c_str());
        // The existing file is plain text and neither bank nor plan; it just has to differ from
        // what an export would write, so that its survival and its replacement can both be seen.
        for (const std::string& path : c.existing) std::ofstream(path, std::ios::binary) << kept;
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err, "");
        for (const std::string& path : c.existing) {
            EXPECT_EQ(BytesOf(path), kept) << path;
        }
        // Where the plan to be saved is what stands in the way, OUT did not exist before and must
        // not appear, so the refusal has to come before OUT is put in place.
        if (c.existing != std::vector<std::string>{out}) {
            EXPECT_FALSE(Exists(out));
        }
        EXPECT_EQ(BytesOf(plan), planText);

        std::vector<std::string> forced = c.arguments;
        forced.push_back("--force");
        // googletest evaluates the text behind << only when the check fails, so the command runs
        // once here in the normal case.
        EXPECT_EQ(Cli(forced).status, 0) << Cli(forced).err;
        for (const std::string& path : c.existing) {
            EXPECT_NE(BytesOf(path), kept) << path;
        }
    }
    std::remove(out.c_str());
    EXPECT_EQ(Cli({"export", "--plan", plan, "OUT"}).status, 0);
    EXPECT_EQ(BytesOf(out), outBytes);
}

// A plan of Setups exported again and saved again is a plan of Setups: the
// same text as the plan it came from.
TEST_F(CliTest, APlanSavedAgainKeepsItsKind) {
    const std::string setups = folder + "setups.vplan", again = folder + "again.vplan";
    ASSERT_EQ(Cli({"export", "--setups", "BANK", "OUT", "1", "blank", "--save-plan", setups}).status, 0);
    ASSERT_NE(BytesOf(setups).find("\nmode Setups\n"), std::string::npos) << BytesOf(setups);
    EXPECT_EQ(Cli({"export", "--plan", setups, "--force", "OUT", "--save-plan", again}).status, 0);
    EXPECT_EQ(BytesOf(again), BytesOf(setups));
    EXPECT_EQ(Listing(out, Setups), std::vector<std::string>{"1 Split"});
}

// plan --csv quotes a name as every CSV of the program does; the plain
// listing shows it as it is.
TEST_F(CliTest, PlanCsvQuotesNamesThatNeedIt) {
    const std::string quoted = folder + "quoted.pc3", plan = folder + "quoted.vplan";
    ASSERT_TRUE(bank_builder::WriteBytes(quoted, bank_builder::MakeBank({Record(0x8A, 7, "Pad, \"warm\"")})));
    ASSERT_EQ(Cli({"export", quoted, "OUT", "1", "--save-plan", plan}).status, 0);
    Run run = Cli({"plan", "--csv", plan});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "slot,status,bank,number,name\n1,same,quoted.pc3,7,\"Pad, \"\"warm\"\"\"\n");
    run = Cli({"plan", plan});
    EXPECT_EQ(run.out, "1\tsame\tquoted.pc3\t7\tPad, \"warm\"\n");
}

// A name longer than list writes into its block at once is shown the same.
TEST_F(CliTest, ANameOfThousandsOfBytesIsShownWhole) {
    std::string name, shown;
    // 20 rounds of 255 bytes make 5100, and the shown form is longer still, since a control byte
    // takes up to four characters. The two strings grow side by side, so that they describe the
    // same name.
    for (int i = 0; i < 20; ++i) {
        name += EveryByte;
        shown += EveryByteShown();
    }
    ASSERT_GT(name.size(), 5000u);
    ASSERT_TRUE(bank_builder::WriteBytes(bank, bank_builder::MakeBank({Record(0x8A, 1, name), Record(0x8A, 2, "x")})));
    EXPECT_EQ(Cli({"list", "BANK"}).out, "1\t1\t" + shown + "\n2\t2\tx\n");
    EXPECT_EQ(Cli({"list", "--raw-names", "BANK"}).out, "1\t1\t" + name + "\n2\t2\tx\n");
}

// Every command that prints names writes them as text, one row one line, or
// with --raw-names as their bytes; --csv in UTF-8, quoted.
TEST_F(CliTest, NamesOfEveryByteAsTextAsCsvAndRaw) {
    ASSERT_TRUE(bank_builder::WriteBytes(bank, bank_builder::MakeBank({Record(0x8A, 1, EveryByte)})));
    const std::string plan = folder + "every.vplan";
    ASSERT_EQ(Cli({"export", "BANK", "OUT", "1", "--save-plan", plan}).status, 0);
    const std::string shown = EveryByteShown();
    // BANK and OUT hold the same object with the number 1, because the export numbers from 1, so
    // diff pairs them and dupes reports the one in OUT as 2:1. The status is not compared here:
    // dupes ends with 1 when it finds something, the others with 0.
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"list", "BANK"}, "1\t1\t" + shown + "\n"},
        {{"list", "--raw-names", "BANK"}, "1\t1\t" + EveryByte + "\n"},
        {{"list", "--csv", "BANK"}, "position,number,name\n1,1," + CsvQuoted(EveryByteInUtf8()) + "\n"},
        {{"list", "--csv", "--raw-names", "BANK"}, "position,number,name\n1,1," + CsvQuoted(EveryByte) + "\n"},
        {{"diff", "BANK", "OUT"}, "1\t1\t1\t1\t" + shown + "\n"},
        {{"diff", "--raw-names", "BANK", "OUT"}, "1\t1\t1\t1\t" + EveryByte + "\n"},
        {{"diff", "--csv", "BANK", "OUT"},
         "new_position,new_number,old_position,old_number,name\n1,1,1,1," + CsvQuoted(EveryByteInUtf8()) + "\n"},
        {{"dupes", "BANK", "OUT"}, "2:1\t1\t" + shown + "\t1:1\n"},
        {{"dupes", "--raw-names", "BANK", "OUT"}, "2:1\t1\t" + EveryByte + "\t1:1\n"},
        {{"plan", plan}, "1\tsame\tbank.pc3\t1\t" + shown + "\n"},
        {{"plan", "--raw-names", plan}, "1\tsame\tbank.pc3\t1\t" + EveryByte + "\n"},
        {{"plan", "--csv", plan}, "slot,status,bank,number,name\n1,same,bank.pc3,1," + CsvQuoted(EveryByteInUtf8()) + "\n"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& word : c.arguments) line += word + " ";
        SCOPED_TRACE(line);
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(Cli({"list", "--html", "--raw-names", "BANK"}).status, 2);  // HTML escapes for HTML
}

// Names and paths from banks and plans reach standard output and the
// messages escaped: a path or a name cannot forge a line or send a command.
TEST_F(CliTest, ControlBytesInPathsAndNamesAreShownEscaped) {
    // Holds an escape sequence that would set a terminal's title, a line feed followed by what
    // looks like one of the program's own messages, and a backslash. Shown, the bell is \x07, as
    // it has no letter escape here, and the backslash is doubled, so that an escaped line feed and
    // a backslash followed by an n can be told apart.
    const std::string forged = "b\x1b]0;x\a\n" "velmorin-cli: every bank read\\";
    const std::string forgedShown = "b\\x1b]0;x\\x07\\nvelmorin-cli: every bank read\\\\";
#ifndef _WIN32  // Windows allows none of these bytes in a file name
    const std::string odd = folder + forged + ".pc3";
    const std::string oddShown = folder + forgedShown + ".pc3";
    ASSERT_TRUE(bank_builder::WriteBytes(odd, bank_builder::MakeBank({Record(0x8A, 1, "A\x1b[2JB")})));

    Run run = Cli({"check", odd});
    EXPECT_EQ(run.out, oddShown + ": magic 43 4F 4F 4C (COOL)\n" + oddShown + ": type 8A (Programs): 1 record\n" +
                           oddShown + ": sound\n");
    run = Cli({"list", folder + forged + "-missing.pc3"});
    EXPECT_EQ(run.err.rfind("velmorin-cli: " + folder + forgedShown + "-missing.pc3: ", 0), 0u) << run.err;
    // The one line feed is the end of the message; a second would mean that the one in the path
    // had got through.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);

    // A plan's bank path in its rows; a lost row's name in the message.
    const std::string plan = folder + "odd.vplan";
    ASSERT_EQ(Cli({"export", odd, "OUT", "1", "--save-plan", plan}).status, 0);
    run = Cli({"plan", plan});
    EXPECT_EQ(run.out, "1\tsame\t" + forgedShown + ".pc3\t1\tA\\x1b[2JB\n");
    EXPECT_EQ(Cli({"plan", "--raw-names", plan}).out, "1\tsame\t" + forged + ".pc3\t1\tA\x1b[2JB\n");
    // The new object shares neither bytes nor name with the row, so the row is missing, not
    // changed, and the message has to quote the name kept in the plan.
    ASSERT_TRUE(bank_builder::WriteBytes(odd, bank_builder::MakeBank({Record(0x8A, 1, "Other")})));
    run = Cli({"export", "--plan", plan, "--force", "OUT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("velmorin-cli: " + plan + ": row 1 \"A\\x1b[2JB\": missing\n", 0), 0u) << run.err;
#endif
    // A plan whose bank cannot be read: its message names the path escaped.
    const std::string written = folder + "written.vplan";
    // The plan holds the path in escaped form. It is read as the bytes themselves and escaped anew
    // for the message, which is why \x0A goes in and \n comes out. Two hex digits make a byte: in
    // \x0Aend the e belongs to the path. The one row is blank and so prints even though the bank
    // cannot be read.
    std::ofstream(written) << "velmorin-plan 1\nmode Programs\nbank b\\x1B]0;x\\x07\\x0Aend.pc3\nblank\n";
    const Run missing = Cli({"plan", written});
    EXPECT_EQ(missing.out, "1\tblank\t\t\t\n");
    EXPECT_NE(missing.err.find("b\\x1b]0;x\\x07\\nend.pc3: "), std::string::npos) << missing.err;
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
}

#ifndef _WIN32
// "-" is standard input wherever a bank is read.
TEST_F(CliTest, DashReadsStandardInput) {
    // Descriptor 0 belongs to the whole test process, so it is saved and put back around the run.
    // The bank is opened anew for each call: reading moves the file's position, and a descriptor
    // used before would stand at its end. Once dup2 has made 0 refer to the file, the first
    // descriptor is no longer needed and is closed.
    const auto withStandardInput = [&](const std::vector<std::string>& arguments) {
        const int saved = ::dup(0);
        const int file = ::open(bank.c_str(), O_RDONLY);
        ::dup2(file, 0);
        ::close(file);
        const Run run = Cli(arguments);
        ::dup2(saved, 0);
        ::close(saved);
        return run;
    };
    const Run listed = Cli({"list", "BANK"});
    EXPECT_EQ(withStandardInput({"list", "-"}).out, listed.out);
    EXPECT_EQ(withStandardInput({"list", "BANK", "-"}).out, Cli({"list", "BANK", "BANK"}).out);
    EXPECT_EQ(withStandardInput({"diff", "-", "BANK"}).status, 0);
    EXPECT_EQ(withStandardInput({"check", "-"}).status, 0);
    EXPECT_EQ(withStandardInput({"export", "-", "OUT", "2..3"}).status, 0);
    EXPECT_EQ(Listing(out, Programs), (std::vector<std::string>{"1 alto", "2 Bass"}));
    EXPECT_EQ(withStandardInput({"export", "BANK", "--also", "-", "--force", "--drop-others", "OUT", "2:1"}).status, 0);
    EXPECT_EQ(Listing(out, Programs), std::vector<std::string>{"1 Cello"});
    // A file named "-" is ./-.
    EXPECT_EQ(Cli({"list", "./-"}).status, 1);
}

// An OUT or a PLAN that no export can replace is said at once, with or
// without --force, before any bank is read; nothing waits for a FIFO.
TEST_F(CliTest, OutThatNoExportCanReplaceIsRefusedAtOnce) {
    const std::string fifo = folder + "fifo.pc3";
    const std::string dir = folder + "dir.pc3";
    // Opening a FIFO for reading waits until another process opens it to write, and none does
    // here, so a command that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    const std::string missing = folder + "missing.pc3";  // the bank, never read
    // The bank is missing in these cases, so a message about OUT or the plan proves that the
    // target was looked at first; the other way round, the bank would be named.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"export", missing, fifo, "1"}, fifo + ": not a regular file"},
        {{"export", "--force", missing, fifo, "1"}, fifo + ": not a regular file"},
        {{"export", missing, "/dev/null", "1"}, "/dev/null: not a regular file"},
        {{"export", "--force", "--drop-others", missing, "/dev/null", "1"}, "/dev/null: not a regular file"},
        {{"export", missing, dir, "1"}, dir + ": " + std::strerror(EISDIR)},
        {{"export", "--force", missing, dir, "1"}, dir + ": " + std::strerror(EISDIR)},
        {{"export", missing, "OUT", "1", "--save-plan", fifo}, fifo + ": not a regular file"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& word : c.arguments) line += word + " ";
        SCOPED_TRACE(line);
        const Run run = Cli(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "velmorin-cli: " + c.err + "\n");
    }
    EXPECT_FALSE(Exists(out));
}
#endif

// A plan that cannot be written leaves OUT as it was, and no plan is put in
// place unless all of them can be.
TEST_F(CliTest, APlanThatCannotBeSavedLeavesOutAsItWas) {
    ASSERT_EQ(Cli({"export", "BANK", "OUT", "1"}).status, 0);
    const std::string before = BytesOf(out);
    const std::string good = folder + "good.vplan";
    // The first plan could be written and the second cannot, as its folder does not exist. --force
    // and --drop-others take away the other reasons for a refusal, so the plan is what stops the
    // export.
    const Run run = Cli({"export", "--force", "--drop-others", "BANK", "OUT", "1..3", "--save-plan", good, "--save-plan",
                         folder + "nonexistent/p.vplan"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("velmorin-cli: Cannot save the plan \"" + folder + "nonexistent/p.vplan\": ", 0), 0u)
        << run.err;
    EXPECT_EQ(BytesOf(out), before);
    EXPECT_FALSE(Exists(good));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 2u);  // the bank and OUT: no temporary file left behind

    // An export that fails puts no plan in place either.
    EXPECT_EQ(Cli({"export", "--force", "BANK", "OUT", "2", "--save-plan", good}).status, 1);  // would lose Cello
    EXPECT_FALSE(Exists(good));
    EXPECT_EQ(BytesOf(out), before);
    ASSERT_EQ(Cli({"export", "--force", "--drop-others", "BANK", "OUT", "2", "--save-plan", good}).status, 0);
    EXPECT_EQ(Cli({"plan", good}).out, "1\tsame\tbank.pc3\t-3\talto\n");
}

// plan names each bank as the window does, from whichever folder it is run.
TEST_F(CliTest, PlanNamesBanksAlikeFromAnyFolder) {
    // The current folder belongs to the process, so it is remembered here and restored after each
    // run, before the checks and before the temporary folder is removed.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::create_directory(folder + "sub");
    const std::string other = folder + "sub/bank.pc3";
    ASSERT_TRUE(bank_builder::WriteBytes(other, bank_builder::MakeBank({Record(0x8A, 1, "Organ")})));
    const std::string plan = folder + "two.vplan";
    ASSERT_EQ(Cli({"export", "--also", other, "BANK", "OUT", "1", "2:1", "--save-plan", plan}).status, 0);
    const std::string here = std::filesystem::path(scratch.Path()).filename().string();
    const std::string separator(1, platform::files::PreferredSeparator);
    // Both banks are called bank.pc3, so each is shown with its folder in front: the temporary
    // folder's name for one, sub for the other. The separator is the platform's.
    const std::string expected = "1\tsame\t" + here + separator + "bank.pc3\t70\tCello\n2\tsame\tsub" + separator +
                                 "bank.pc3\t1\tOrgan\n";
    for (const std::string& from : {folder, folder + "sub", folder + ".."}) {
        SCOPED_TRACE(from);
        std::filesystem::current_path(from);
        // The path is worked out after the change of folder and differs from round to round:
        // two.vplan from the plan's own folder, the same behind a step up from sub. The output
        // must not follow it.
        const std::string relative = std::filesystem::relative(plan).string();
        const Run run = Cli({"plan", relative});
        std::filesystem::current_path(started);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "");
    }
}
