// The library of favourites and tags: made at the first change, found again
// by fingerprint, one transaction per change, and a file it cannot use told
// as one failure.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "file_system.h"
#include "library.h"
#include "temp_folder.h"

namespace {

using library::Change;
using library::Library;
using library::Marks;
using plan::Fingerprint;

constexpr auto Programs = pc3::ObjectKind::Programs;

// Builds each fingerprint as a number and its bitwise complement, counting up from `from`, so
// objects in one result differ and equal arguments give equal fingerprints. Objects(3) yields the
// pairs for 1, 2 and 3.
std::vector<Fingerprint> Objects(std::size_t count, std::uint64_t from = 1) {
    std::vector<Fingerprint> objects;
    for (std::size_t i = 0; i < count; ++i) objects.push_back({from + i, ~(from + i)});
    return objects;
}

// Moves the Library out of the Expected. The check is an EXPECT because GoogleTest's ASSERT macros
// return without a value and so don't compile in a function that returns one.
Library OpenOrFail(const std::string& path) {
    platform::Expected<Library> opened = Library::Open(path);
    EXPECT_TRUE(opened) << (opened ? "" : platform::Describe(opened.Error()));
    return std::move(*opened);
}

TEST(LibraryTest, MadeWithItsFoldersAtTheFirstChangeAndFoundAgain) {
    TempFolder folder;
    const std::string path = folder / "data/velmorin/library.sqlite";
    Library fresh = OpenOrFail(path);
    ASSERT_TRUE(fresh.MarksOf(Programs));
    EXPECT_TRUE(fresh.MarksOf(Programs)->empty());
    EXPECT_FALSE(platform::files::Exists(path)) << "opening alone makes nothing";

    const std::vector<Fingerprint> objects = Objects(3);
    // Apply returns a failure or nothing, so ASSERT_FALSE means the change went through. A Change
    // holds the tags to add, the tags to remove and the favourite mark, where nullopt leaves that
    // mark as it was.
    ASSERT_FALSE(fresh.Apply(Programs, {objects[0], objects[1]}, Change{{"pad", "warm"}, {}, true}));
    // objects[1] had pad, warm and the favourite mark; this adds bright and drops warm, so it ends
    // as a favourite with bright and pad.
    ASSERT_FALSE(fresh.Apply(Programs, {objects[1]}, Change{{"bright"}, {"warm"}, std::nullopt}));
    ASSERT_FALSE(fresh.Apply(pc3::ObjectKind::Setups, {objects[2]}, Change{{"pad"}, {}, std::nullopt}));

    // A second Library on the same path, opened while the first still lives, so what it finds has
    // come through the file.
    const Library again = OpenOrFail(path);
    const library::MarksByObject marks = *again.MarksOf(Programs);
    EXPECT_EQ(marks.size(), 2u) << "a Setup's tags are not a Program's";
    EXPECT_EQ(marks.at(objects[0]), (Marks{true, {"pad", "warm"}}));
    EXPECT_EQ(marks.at(objects[1]), (Marks{true, {"bright", "pad"}}));
    // The counts run over both kinds: pad is on two Programs and one Setup, which makes 3, while
    // warm is left on objects[0] alone.
    EXPECT_EQ(*again.TagCounts(), (std::vector<std::pair<std::string, std::size_t>>{{"bright", 1}, {"pad", 3}, {"warm", 1}}));
}

TEST(LibraryTest, FavouriteTakenBackAndTagsWithBytesOfAnyValue) {
    TempFolder folder;
    Library lib = OpenOrFail(folder / "library.sqlite");
    const std::vector<Fingerprint> objects = Objects(1);
    // A lone E9 byte followed by a plain letter is not valid UTF-8, so the tag has to come back
    // byte for byte.
    const std::string latin1 = "Str\xE9" "ngs";
    ASSERT_FALSE(lib.Apply(Programs, objects, Change{{latin1}, {}, true}));
    // Here false clears the favourite mark, unlike nullopt, and the tag has to survive it.
    ASSERT_FALSE(lib.Apply(Programs, objects, Change{{}, {}, false}));
    EXPECT_EQ(lib.MarksOf(Programs)->at(objects[0]), (Marks{false, {latin1}}));
    ASSERT_FALSE(lib.Apply(Programs, objects, Change{{}, {latin1}, std::nullopt}));
    EXPECT_TRUE(lib.MarksOf(Programs)->empty()) << "an object with no marks left is not listed";
}

TEST(LibraryTest, TagIsOneWord) {
    // The explicit length 4 keeps the NUL inside the string; built from the bare literal it would
    // end at "nul", which is one word.
    for (const std::string& tag : std::vector<std::string>{"", "two words", "tab\there", std::string("nul\0", 4)})
        EXPECT_TRUE(library::TagProblem(tag)) << tag;
    for (const std::string tag : {"pad", "\xE9t\xE9", "80s", "a-b"}) EXPECT_FALSE(library::TagProblem(tag)) << tag;
}

TEST(LibraryTest, FileThatIsNoLibraryIsOneFailureNamingIt) {
    TempFolder folder;
    const std::string damaged = folder / "damaged.sqlite";
    std::ofstream(damaged) << "these bytes are no database at all, and more of them than a header holds....";
    // A sound SQLite database with somebody else's table, so Open has to look at the contents and
    // not just at the file format.
    const std::string foreign = folder / "foreign.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(foreign.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    for (const std::string& path : {damaged, foreign}) {
        const platform::Expected<Library> opened = Library::Open(path);
        ASSERT_FALSE(opened) << path;
        EXPECT_EQ(opened.Error().path, path);
        EXPECT_FALSE(opened.Error().reason.empty());
    }
    EXPECT_EQ(Library::Open(damaged).Error().reason, "file is not a database");
}

TEST(LibraryTest, LockedLongerThanTheWaitIsAFailure) {
    TempFolder folder;
    const std::string path = folder / "library.sqlite";
    // The temporary Library is destroyed at the end of this statement, so its connection is gone
    // before the holder asks for its lock.
    ASSERT_FALSE(OpenOrFail(path).Apply(Programs, Objects(1), Change{{"pad"}, {}, std::nullopt}));
    sqlite3* holder = nullptr;
    sqlite3_open(path.c_str(), &holder);
    // EXCLUSIVE takes the lock at once instead of at the first write. It is held until after Open
    // returns, so Open has to give up by itself.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const platform::Expected<Library> opened = Library::Open(path);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.Error().reason, "database is locked");
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

// In a child that cannot write to the folder (dropping root's privileges):
// the change fails with the system's reason, and the marks read are empty.
TEST(LibraryTest, FolderThatCannotBeWrittenIsAFailure) {
    TempFolder folder;
    const std::string locked = folder / "locked";
    ASSERT_EQ(::mkdir(locked.c_str(), 0555), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Root ignores permission bits, so the child gives root up, the group first because after
        // setuid it could no longer change it. The child leaves by _exit, which skips destructors,
        // so the parent's folder stays. Code 3 means the privileges stayed, 4 that Open failed, 5
        // that Apply succeeded or gave another reason.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        platform::Expected<Library> lib = Library::Open(locked + "/velmorin/library.sqlite");
        if (!lib) ::_exit(4);
        const platform::MaybeFailure failure = lib->Apply(Programs, Objects(1), Change{{"pad"}, {}, std::nullopt});
        ::_exit(failure && failure->reason == "Permission denied" ? 0 : 5);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The status is printed raw: on Linux an exit code of 4 shows as 1024.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A writer killed at random moments leaves every change whole or absent.
TEST(LibraryTest, WriterKilledMidChangeLosesAtMostThatChange) {
    TempFolder folder;
    const std::string path = folder / "library.sqlite";
    // Each change puts one new tag on all 500 objects, so a change cut in half would show as a tag
    // with a smaller count.
    constexpr std::size_t PerChange = 500;
    const std::vector<Fingerprint> objects = Objects(PerChange);
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            Library lib = std::move(*Library::Open(path));
            // Runs until killed. Round and step make each tag unique, such as r0s0 and r0s1, so
            // the counts of two changes never add up under one tag.
            for (int step = 0;; ++step)
                if (lib.Apply(Programs, objects, Change{{"r" + std::to_string(round) + "s" + std::to_string(step)}, {}, true}))
                    ::_exit(1);
        }
        // The wait grows from 30 ms in round 0 to 149 ms in round 7, so the kills land at
        // different points of the work.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    const Library lib = OpenOrFail(path);
    const auto counts = lib.TagCounts();
    ASSERT_TRUE(counts) << platform::Describe(counts.Error());
    // Without a single tag the loop below would check nothing and still pass.
    EXPECT_FALSE(counts->empty());
    for (const auto& [tag, count] : *counts) EXPECT_EQ(count, PerChange) << tag;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    // A sound database answers with the single row "ok". The text belongs to the statement, so it
    // is compared before the finalize, which in turn must come before the close.
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
}

}  // namespace
