// velmorin-cli's find, tag and tags, and folders where a bank is taken:
// run in-process, and as two real programs changing one library at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bank_builder.h"
#include "temp_folder.h"
#include "velmorin_cli.h"

namespace {

// Numbers run on from `first`, whatever the position in the bank: with `first` at 50, "Organ" is
// 50 and "Warm Pad" is 51, which is why the expected rows show position 2 beside number 51.
bank_builder::Bytes Programs(const std::vector<std::string>& names, std::int32_t first = 1) {
    std::vector<bank_builder::Bytes> records;
    for (const std::string& name : names) records.push_back(bank_builder::MakeRecord(0x8A, first++, name, 4));
    return bank_builder::MakeBank(records);
}

// Each test starts with two banks of Programs, three in A.PC3 and two in sub/b.pc3, and with no
// library: SetUp only names its path, so a library there later was made by a command or by the
// test itself.
class CliLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("banks/A.PC3", Programs({"Warm Pad", "Grand Piano", "Str\xE9ngs"}));
        Write("banks/sub/b.pc3", Programs({"Organ", "Warm Pad"}, 50));  // the same Warm Pad again
        // Holds a well-formed bank, so only its name can keep it out of what a folder gives.
        Write("banks/notes.txt", Programs({"not a bank by its name"}));
    }
    void Write(const std::string& name, const bank_builder::Bytes& bytes) {
        std::filesystem::create_directories(std::filesystem::u8path(folder / name).parent_path());
        ASSERT_TRUE(bank_builder::WriteBytes(folder / name, bytes));
    }
    struct Run {
        int status;
        std::string out, err;
    };
    // Words "@X" are paths below the folder; every command gets the test's library.
    Run Cli(std::vector<std::string> words) {
        // An empty word, as in a find for "", is passed on unchanged: `word[0]` of an empty string
        // is the terminating null, not '@'.
        for (std::string& word : words)
            if (word[0] == '@') word = folder / word.substr(1);
        // The option goes in directly after the command's name, ahead of the test's own words.
        // Commands other than these three, such as list and export, run with their words as given.
        if (words[0] == "find" || words[0] == "tag" || words[0] == "tags")
            words.insert(words.begin() + 1, {"--library", library});
        std::ostringstream out, err;
        const int status = cli::RunVelmorinCli(words, out, err);
        return {status, out.str(), err.str()};
    }
    TempFolder folder;
    // Initialised from `folder`, so it must stay declared after it.
    std::string library = folder / "data/library.sqlite";
};

// Only A.PC3's first object is tagged, yet the copy in sub/b.pc3 shows the tag too. Status 0 means
// rows were found, 1 that nothing matched, 2 that the search could not be made. Every word must
// match the same object, by name or by whole tag: "soft warm" finds Warm Pad, while "organ piano"
// finds nothing although each word has an object of its own.
TEST_F(CliLibraryTest, FindMatchesWordsAndTagsAndTellsByItsStatus) {
    ASSERT_EQ(Cli({"tag", "--add", "soft", "--favourite", "@banks/A.PC3", "1"}).status, 0);
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string out;
    } cases[] = {
        {{"find", "pad", "@banks"}, 0, "1:1\t1\tWarm Pad\tsoft\n2:2\t51\tWarm Pad\tsoft\n"},
        {{"find", "STR\xC9", "@banks/A.PC3"}, 0, "3\t3\tStr\xC3\xA9ngs\t\n"},  // the name as text, as list writes it
        {{"find", "--raw-names", "STR\xC9", "@banks/A.PC3"}, 0, "3\t3\tStr\xE9ngs\t\n"},
        {{"find", "soft warm", "@banks/sub"}, 0, "2\t51\tWarm Pad\tsoft\n"},
        {{"find", "SOFT", "--favourites", "@banks/A.PC3"}, 0, "1\t1\tWarm Pad\tsoft\n"},
        {{"find", "", "--favourites", "--csv", "@banks/sub/b.pc3"}, 0, "position,number,name,tags\n2,51,Warm Pad,soft\n"},
        {{"find", "organ piano", "@banks"}, 1, ""},
        {{"find", "so", "@banks"}, 1, ""},  // a tag is matched whole
    };
    for (const Case& c : cases) {
        const Run run = Cli(c.words);
        EXPECT_EQ(run.status, c.status) << c.words[1] << run.err;
        EXPECT_EQ(run.out, c.out) << c.words[1];
    }
    EXPECT_EQ(Cli({"find", "x", "@nosuch"}).status, 2);
}

TEST_F(CliLibraryTest, FindUnusedInAPlan) {
    // The plan uses one object, A.PC3's Warm Pad, and a blank. Of the five objects in the folder,
    // both Warm Pads therefore drop out and three remain.
    ASSERT_EQ(Cli({"export", "--save-plan", "@gig.vplan", "@banks/A.PC3", "@out.PC3", "1", "blank"}).status, 0);
    const Run run = Cli({"find", "--unused-in", "@gig.vplan", "", "@banks"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1:2\t2\tGrand Piano\t\n1:3\t3\tStr\xC3\xA9ngs\t\n2:1\t50\tOrgan\t\n")
        << "the Warm Pad of either bank is used by the grey-row rule";
    // The plan was saved from an export of Programs, so asking it about Setups is an error, not an
    // empty result.
    EXPECT_EQ(Cli({"find", "--setups", "--unused-in", "@gig.vplan", "", "@banks"}).status, 2);
}

TEST_F(CliLibraryTest, TagsFollowTheObjectIntoOtherBanksAndRenames) {
    ASSERT_EQ(Cli({"tag", "--add", "pad", "--add", "warm", "@banks/sub/b.pc3", "2"}).status, 0);
    // The rename also takes the bank out of "banks", leaving one bank there: the last find prints
    // plain positions such as "1", not "1:1".
    std::filesystem::rename(folder / "banks/A.PC3", folder / "Renamed.PC3");
    EXPECT_EQ(Cli({"find", "pad", "@Renamed.PC3"}).out, "1\t1\tWarm Pad\tpad warm\n");
    ASSERT_EQ(Cli({"tag", "--remove", "warm", "--add", "keys", "@Renamed.PC3", "@banks/sub", "1", "2:1"}).status, 0);
    // Counts objects, not copies: "keys" is on Warm Pad and Organ, "pad" on Warm Pad alone though
    // two files hold it. "warm", now on no object, is not listed.
    EXPECT_EQ(Cli({"tags"}).out, "keys\t2\npad\t1\n");
    EXPECT_EQ(Cli({"find", "", "@banks"}).out, "1\t50\tOrgan\tkeys\n2\t51\tWarm Pad\tkeys pad\n");
}

TEST_F(CliLibraryTest, TagRefusesWhatItCannotDo) {
    struct Case {
        std::vector<std::string> words;
        int status;
        // Left empty, the message is not compared, only the status.
        std::string err;
    } cases[] = {
        {{"tag", "@banks/A.PC3", "1"}, 2, "velmorin-cli: tag needs --add TAG, --remove TAG, --favourite or --no-favourite\n"},
        {{"tag", "--add", "two words", "@banks/A.PC3", "1"}, 2, "velmorin-cli: 'two words' is no tag: a tag is one word, without spaces\n"},
        {{"tag", "--favourite", "--no-favourite", "@banks/A.PC3", "1"}, 2, ""},
        {{"tag", "--favourite", "@banks/A.PC3", "blank"}, 2, "velmorin-cli: item 'blank': a blank slot holds no object to tag\n"},
        {{"tag", "--favourite", "@banks/A.PC3", "2:1"}, 2, "velmorin-cli: item '2:1': there is no bank 2\n"},
        {{"tag", "--favourite", "@banks/A.PC3", "2..4"}, 1, ""},
    };
    for (const Case& c : cases) {
        const Run run = Cli(c.words);
        EXPECT_EQ(run.status, c.status) << c.words.back() << run.err;
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(library)) << "no refused change made the library";
}

TEST_F(CliLibraryTest, LibraryThatCannotBeUsedIsOneMessage) {
    // SetUp does not make this folder, and the stream below would not create it.
    std::filesystem::create_directories(folder / "data");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the first command runs.
    std::ofstream(library) << std::string(300, '?');
    const std::string message = "velmorin-cli: Cannot use the library of favourites and tags \"" + library +
                                "\": file is not a database. Favourites and tags are off until it can be used.\n";
    const Run find = Cli({"find", "pad", "@banks"});
    EXPECT_EQ(find.status, 0) << "find works on without favourites and tags";
    EXPECT_EQ(find.err, message);
    EXPECT_EQ(find.out, "1:1\t1\tWarm Pad\t\n2:2\t51\tWarm Pad\t\n");
    // Unlike find, these two have nothing to do without a library, so they end with status 1 and
    // the same message.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"tag", "--favourite", "@banks/A.PC3", "1"},
                                                  std::vector<std::string>{"tags"}}) {
        const Run run = Cli(words);
        EXPECT_EQ(run.status, 1) << words[0];
        EXPECT_EQ(run.err, message) << words[0];
    }
}

TEST_F(CliLibraryTest, ListAndExportTakeAFolderAsItsBanksInNameOrder) {
    EXPECT_EQ(Cli({"list", "@banks"}).out, Cli({"list", "@banks/A.PC3", "@banks/sub/b.pc3"}).out);
    const Run run = Cli({"export", "@banks", "@out.PC3", "2:1", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Rows are numbered anew in the order asked for: Organ goes from 50 to 1, Warm Pad from 1 to
    // 2.
    EXPECT_EQ(Cli({"list", "@out.PC3"}).out, "1\t1\tOrgan\n2\t2\tWarm Pad\n");
    const Run missing = Cli({"list", "@nosuch"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "velmorin-cli: " + folder / "nosuch" + ": No such file or directory\n");
}

// Two programs tagging at once, again and again: each change is kept.
TEST_F(CliLibraryTest, TwoProgramsTaggingAtOnceLoseNoChange) {
    constexpr int Rounds = 100;
    const std::string bank = folder / "banks/A.PC3";
    // Returns at once with the child's process id. `execl` comes back only if it fails; `_exit`
    // then ends the child, which would otherwise run on as a second copy of this test, and its 127
    // fails the status check below.
    const auto start = [&](const std::string& tag, const std::string& item) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl(VELMORIN_CLI, VELMORIN_CLI, "tag", "--library", library.c_str(), "--add", tag.c_str(), bank.c_str(),
                    item.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return child;
    };
    for (int round = 0; round < Rounds; ++round) {
        // Both are started before either is waited for, so that they can overlap, and both change
        // the bank's first two objects.
        const pid_t first = start("a" + std::to_string(round), "all");
        const pid_t second = start("b" + std::to_string(round), "1..2");
        for (const pid_t child : {first, second}) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << round << " " << status;
        }
    }
    std::istringstream tags(Cli({"tags"}).out);
    std::map<std::string, std::string> counts;
    // Reads tag and count in pairs, split at white space, which works because a tag holds no
    // spaces.
    for (std::string tag, count; tags >> tag >> count;) counts[tag] = count;
    // Each round adds two new tags, 200 in all. A lost change would show as a missing tag here or
    // as a count below 3 for "all" or 2 for "1..2".
    ASSERT_EQ(counts.size(), 2u * Rounds);
    for (int round = 0; round < Rounds; ++round) {
        EXPECT_EQ(counts["a" + std::to_string(round)], "3");
        EXPECT_EQ(counts["b" + std::to_string(round)], "2");
    }
}

}  // namespace
