// What a failed export leaves behind (the previous file, untouched, and no
// temporary file), and how a successful one replaces a file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "export_test_support.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"

using namespace pc3;

using exporttest::Bytes;
using exporttest::FolderNames;
using exporttest::ReadFileBytes;
using exporttest::TempFolder;
using platform::MaybeFailure;
using platform::Step;

namespace {

// Exercises pc3::WritePC3File with one shared set of Programs, mostly to see what it leaves on
// disk. Each row of the failure table puts an obstacle in the way, then CheckFailedExport compares
// the folder and the target before and after the write. Every row answers with a string: empty for
// a pass, one starting with SkipPrefix for a setup the machine does not allow, anything else for
// what went wrong. Rows that change ids, limits or mounts do so in a forked child, and InChild
// carries the string back through a pipe. The plain tests at the end cover successful replacement.
const std::string SkipPrefix = "SKIP: ";

// About 150 kB of Programs, enough to overrun the small limits below.
struct ExportData {
    ExportData() {
        const Bytes bank = bank_builder::MakeRandomBank(3, 300, 200, 1800);
        pc3::ReadPC3Bytes(bank.data(), bank.size(), pc3::ProgramObjectType, objects);
        // Entry i names object i, so an export with these entries keeps the loaded order.
        for (std::size_t i = 0; i < objects.GetCount(); ++i) entries.push_back(static_cast<std::int32_t>(i));
    }
    PC3ObjectArray objects;
    std::vector<std::int32_t> entries;
};

// Built on the first call and then shared by the whole process. A forked child that calls it first
// builds its own copy, which the parent does not see.
const ExportData& Data() {
    static const ExportData data;
    return data;
}

// Exports all of Data(). The result converts to false on success; otherwise it holds the step,
// reason and path that CheckFailedExport compares.
MaybeFailure ExportTo(const std::string& path) {
    return pc3::WritePC3File(path, pc3::ProgramObjectType, Data().entries, Data().objects, 1);
}

// Runs `write`, which must fail in the step `expected` with `reason`,
// naming the target, and checks that the folder holds the same names and
// the target the same bytes as before. Returns "" when all is well, else
// what is wrong; usable in a child process, where the test's own assertions
// do not reach the parent.
std::string CheckFailedExport(const std::string& folder, const std::string& target, Step expected,
                              const std::string& reason, const std::function<MaybeFailure()>& write) {
    // Both snapshots must come before write(). FolderNames includes hidden names, so a leftover
    // temporary file shows up. ReadFileBytes gives nullopt for a missing file or a folder, so
    // those targets compare equal as long as no regular file appears there.
    const auto namesBefore = FolderNames(folder);
    const auto bytesBefore = ReadFileBytes(target);
    const MaybeFailure failure = write();
    std::string wrong;
    // The lines below dereference the failure, so a successful export has to leave here.
    if (!failure) return "the export did not fail";
    // Mismatches are appended instead of returned one at a time, so a single run reports them all.
    if (failure->step != expected)
        wrong += "step " + std::to_string(static_cast<int>(failure->step)) + " (" + platform::Describe(*failure) + "); ";
    if (failure->reason != reason) wrong += "the reason given is \"" + failure->reason + "\", not \"" + reason + "\"; ";
    if (failure->path != target) wrong += "the failure names " + failure->path + "; ";
    if (ReadFileBytes(target) != bytesBefore) wrong += "the target changed; ";
    if (FolderNames(folder) != namesBefore) wrong += "the folder's names changed; ";
    return wrong;
}

// Runs `body` in a forked child and returns what it returned.
std::string InChild(const std::function<std::string()>& body) {
    // The pipe must exist before the fork, so that both processes hold its ends.
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(channel[0]);
        const std::string message = body();
        // The string is the child's only result. After it the child leaves through _exit, which
        // runs no static destructors and does not flush stdio buffers copied from the parent, and
        // never returns into the test runner.
        const ssize_t ignored = ::write(channel[1], message.data(), message.size());
        static_cast<void>(ignored);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string message;
    char chunk[256];
    // Reads until every write end is closed, which is why the parent closes its own copy first:
    // otherwise read would never return 0. Waiting for the child before reading could hang both
    // processes if the message overfilled the pipe.
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) message.append(chunk, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crash or a non-zero exit must not pass for the empty string that means success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child did not end normally: " + message;
    return message;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // The flush sends the buffered text to the kernel, so an error from a /proc file shows here.
    // Short text also goes out in a single write, which the id map files require.
    return static_cast<bool>(out.flush());
}

// In a child: gives up root, so that permissions apply.
std::string DropRoot() {
    if (::geteuid() != 0) return "";
    // The order matters: setgroups and setgid need the privilege that setuid gives away. The
    // process cannot take root back afterwards, so this belongs in a child.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        return SkipPrefix + "cannot give up root";
    return "";
}

// In a child: a private mount namespace with a 64 kB file system on `folder`.
std::string MountTinyFileSystem(const std::string& folder) {
    // Read before unshare: inside a new user namespace without a map, these calls no longer return
    // the outer ids.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        // Without the privilege for a mount namespace alone, a new user namespace supplies it.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return SkipPrefix + "no mount namespace available";
        // An unprivileged process must deny setgroups before it may write gid_map, and && keeps
        // that order. For uid 1000 the map reads "0 1000 1": id 0 inside is 1000 outside, for one
        // id.
        const bool mapped = WriteText("/proc/self/setgroups", "deny") &&
                            WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                            WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        if (!mapped) return SkipPrefix + "cannot map the user namespace";
    }
    // With shared propagation the tmpfs mount could also appear outside this namespace. Private
    // mounts keep it here, and it goes away with the child.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return SkipPrefix + "cannot make / private";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0)
        return SkipPrefix + "cannot mount tmpfs: " + std::strerror(errno);
    return "";
}

// Exports to `target` and changes the written file with `change` between
// its writing and its reading back, as a failing disk would.
std::string ChangedBeforeReadBack(const std::string& folder, const std::string& target, const std::string& difference,
                                  const std::function<void(Bytes&)>& change) {
    // The callback runs after the file is written and before it is checked, so the expected step
    // is ReadingBack. `difference` is the start of the expected reason.
    return CheckFailedExport(folder, target, Step::ReadingBack, difference + " differs from what was written", [&] {
        return pc3::WritePC3File(target, pc3::ProgramObjectType, Data().entries, Data().objects, 1,
                                 [&](const std::string& written) {
                                     Bytes bytes = ReadFileBytes(written).value_or(Bytes{});
                                     change(bytes);
                                     bank_builder::WriteBytes(written, bytes);
                                 });
    });
}

struct FailureCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // Makes the export of `target` in `folder` fail; returns "" when the
    // failure left everything as it was, else what is wrong, or SkipPrefix
    // and why the case cannot be set up here.
    std::string (*run)(const std::string& folder, const std::string& target);
};

// The outer lambdas capture nothing, as conversion to a plain function pointer requires. Inner
// ones may capture by reference because InChild and CheckFailedExport call them before returning.
const FailureCase FailureCases[] = {
    {"NoSpace",
     [](const std::string& folder, const std::string& target) {
         return InChild([&] {
             std::string problem = MountTinyFileSystem(folder);
             if (!problem.empty()) return problem;
             // The mount hides the target the test wrote, so one is written again inside it. The
             // explicit std::string keeps the lambda's return types the same, as deduction
             // demands.
             if (!bank_builder::WriteBytes(target, bank_builder::MakeExampleBank())) return std::string("cannot write the target");
             return CheckFailedExport(folder, target, Step::Writing, std::strerror(ENOSPC), [&] { return ExportTo(target); });
         });
     }},
    {"FileSizeLimit",
     [](const std::string& folder, const std::string& target) {
         return InChild([&] {
             ::signal(SIGXFSZ, SIG_IGN);
             // Soft and hard limit in bytes, far below the size of the export. SIGXFSZ is ignored
             // first, because by default it would kill the child before write could fail with
             // EFBIG.
             const rlimit limit{20000, 20000};
             if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return SkipPrefix + "setrlimit failed";
             return CheckFailedExport(folder, target, Step::Writing, std::strerror(EFBIG), [&] { return ExportTo(target); });
         });
     }},
    {"FolderNotWritable",
     [](const std::string& folder, const std::string& target) {
         ::chmod(folder.c_str(), 0555);
         return InChild([&] {
             std::string problem = DropRoot();
             if (!problem.empty()) return problem;
             // Root, or a process with similar capabilities, passes permission checks whatever the
             // mode says, so the case proves nothing if access still succeeds.
             if (::access(folder.c_str(), W_OK) == 0) return SkipPrefix + "the folder stays writable for this user";
             return CheckFailedExport(folder, target, Step::Opening, std::strerror(EACCES), [&] { return ExportTo(target); });
         });
     }},
    {"TargetReadOnly",
     [](const std::string& folder, const std::string& target) {
         ::chmod(folder.c_str(), 0777);
         ::chmod(target.c_str(), 0444);
         // The folder is open to everyone, so replacing the name in it would be permitted. The
         // refusal has to come from the target's own mode.
         return InChild([&] {
             std::string problem = DropRoot();
             if (!problem.empty()) return problem;
             if (::access(target.c_str(), W_OK) == 0) return SkipPrefix + "the file stays writable for this user";
             return CheckFailedExport(folder, target, Step::Opening, std::strerror(EACCES), [&] { return ExportTo(target); });
         });
     }},
    {"FolderMissing",
     [](const std::string& folder, const std::string&) {
         const std::string target = folder + "/missing/EXPORT.PC3";
         return CheckFailedExport(folder, target, Step::Opening, std::strerror(ENOENT), [&] { return ExportTo(target); });
     }},
    {"TargetIsAFolder",
     [](const std::string& folder, const std::string&) {
         // Created before CheckFailedExport lists the folder, so its name belongs to the expected
         // state.
         const std::string target = folder + "/FOLDER.PC3";
         ::mkdir(target.c_str(), 0755);
         return CheckFailedExport(folder, target, Step::Opening, std::strerror(EISDIR), [&] { return ExportTo(target); });
     }},
    // Lengths add up to 2 GiB + 40 bytes: a 32-bit sum would wrap around.
    {"TooLargeForTheHeader",
     [](const std::string& folder, const std::string& target) {
         // One object of 1 MiB named 2048 times: 2048 * 1,048,576 = 2,147,483,648 bytes of
         // records, with only one of them in memory.
         const PC3ObjectArray big = exporttest::ObjectsFrom({exporttest::MakeRecordOfSize(0x8A, 1, "Big", 1 << 20)});
         const std::vector<std::int32_t> entries(2048, 0);
         return CheckFailedExport(folder, target, Step::Preparing, "the file would be larger than the 2 GiB its header can state", [&] {
             return pc3::WritePC3File(target, pc3::ProgramObjectType, entries, big, 1);
         });
     }},
    // The written file changed before it is read back: in a record's data,
    // in its number, in the header, or cut short.
    {"ReadBackDataDiffers",
     [](const std::string& folder, const std::string& target) {
         // Flipping a bit always changes the byte, whatever it was. Which row the middle byte
         // falls in depends on the bank in Data(), so changing that bank's arguments can change
         // the row expected here.
         return ChangedBeforeReadBack(folder, target, "the record of row 65", [](Bytes& file) { file[file.size() / 2] ^= 0x01; });
     }},
    {"ReadBackNumberDiffers",
     [](const std::string& folder, const std::string& target) {
         return ChangedBeforeReadBack(folder, target, "the record of row 1", [](Bytes& file) { file[pc3::HeaderSize + 7] ^= 0x80; });
     }},
    {"ReadBackHeaderDiffers",
     [](const std::string& folder, const std::string& target) {
         return ChangedBeforeReadBack(folder, target, "the file header", [](Bytes& file) { file[20] = 1; });
     }},
    {"ReadBackCutShort",
     [](const std::string& folder, const std::string& target) {
         // Only the end is cut, so the bytes that remain all still match.
         return ChangedBeforeReadBack(folder, target, "its length", [](Bytes& file) { file.resize(file.size() - 4); });
     }},
    {"EntryNamesNoObject",
     [](const std::string& folder, const std::string& target) {
         // Valid entries run from 0 to GetCount() - 1, so the second is just past the end.
         const std::vector<std::int32_t> entries = {0, static_cast<std::int32_t>(Data().objects.GetCount())};
         return CheckFailedExport(folder, target, Step::Preparing, "row 1 names no loaded object", [&] {
             return pc3::WritePC3File(target, pc3::ProgramObjectType, entries, Data().objects, 1);
         });
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FailureCase's namespace.
// Without it, failures would print the struct as raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class FailedExport : public ::testing::TestWithParam<FailureCase> {};

}  // namespace

TEST_P(FailedExport, LeavesThePreviousFileAndNoTemporaryFile) {
    TempFolder folder;
    const std::string target = folder / "EXPORT.PC3";
    ASSERT_TRUE(bank_builder::WriteBytes(target, bank_builder::MakeExampleBank()));
    const std::string wrong = GetParam().run(folder.Path(), target);
    // rfind from position 0 tests for a prefix. The skip is issued here because one issued in the
    // child would be lost with it.
    if (wrong.rfind(SkipPrefix, 0) == 0) GTEST_SKIP() << wrong;
    EXPECT_EQ(wrong, "");
}

INSTANTIATE_TEST_SUITE_P(Table, FailedExport, ::testing::ValuesIn(FailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// The objects are in memory, so the file they came from can be the target.
TEST(Export, ReplacesItsOwnSourceFile) {
    TempFolder folder;
    const std::string path = folder / "BANK.PC3";
    ASSERT_TRUE(bank_builder::WriteBytes(path, bank_builder::MakeRandomBank(5, 200, 21, 3000)));
    PC3ObjectArray objects;
    pc3::ReadPC3File(path, pc3::SetupObjectType, objects);
    std::vector<std::int32_t> entries;
    // Reversed, so that the file's order really changes. Testing i before decrementing stops the
    // unsigned index at 0: three objects give 2, 1, 0, and none give an empty list.
    for (std::size_t i = objects.GetCount(); i-- > 0;) entries.push_back(static_cast<std::int32_t>(i));

    const MaybeFailure failure = pc3::WritePC3File(path, pc3::SetupObjectType, entries, objects, 1);
    ASSERT_FALSE(failure) << platform::Describe(*failure);

    PC3ObjectArray back;
    const auto report = pc3::ReadPC3File(path, pc3::SetupObjectType, back);
    EXPECT_TRUE(report.problems.empty());
    ASSERT_EQ(back.GetCount(), objects.GetCount());
    for (std::size_t row = 0; row < back.GetCount(); ++row) {
        const PC3Object& original = objects[static_cast<std::size_t>(entries[row])];
        EXPECT_EQ(back[row].number, static_cast<std::int32_t>(row + 1));
        // Must stop the test on a mismatch, since the memcmp below reads original.length bytes'
        // worth from both records. It skips the first 8 bytes because the export renumbers the
        // records.
        ASSERT_EQ(back[row].length, original.length);
        EXPECT_EQ(0, std::memcmp(back[row].data + 8, original.data + 8, original.length - 8));
    }
    EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"BANK.PC3"});
}

TEST(Export, ReplacedFileKeepsItsPermissionsAndNewFileFollowsUmask) {
    TempFolder folder;
    const std::string existing = folder / "EXISTING.PC3";
    for (const mode_t mode : {0640, 0604, 0777}) {
        ASSERT_TRUE(bank_builder::WriteBytes(existing, {1, 2, 3}));
        // Set explicitly, because the mode at creation is subject to the umask.
        ASSERT_EQ(::chmod(existing.c_str(), mode), 0);
        ASSERT_FALSE(ExportTo(existing));
        struct stat status {};
        ASSERT_EQ(::stat(existing.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
    }

    // A new file should get 0666 & ~027 = 0640. The umask belongs to the whole process, so it is
    // restored before the assertion, which could leave the test early.
    const mode_t previousMask = ::umask(027);
    const MaybeFailure failure = ExportTo(folder / "NEW.PC3");
    ::umask(previousMask);
    ASSERT_FALSE(failure);
    struct stat status {};
    ASSERT_EQ(::stat((folder / "NEW.PC3").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A link stays a link; the file it points to is what gets replaced.
TEST(Export, ThroughASymbolicLinkReplacesTheFileItPointsTo) {
    TempFolder folder;
    ASSERT_EQ(::mkdir((folder / "real").c_str(), 0755), 0);
    const std::string real = folder / "real/BANK.PC3";
    ASSERT_TRUE(bank_builder::WriteBytes(real, {1, 2, 3}));
    // A relative link is resolved from the folder that holds it, not from the working directory.
    ASSERT_EQ(::symlink("real/BANK.PC3", (folder / "LINK.PC3").c_str()), 0);

    ASSERT_FALSE(ExportTo(folder / "LINK.PC3"));
    struct stat status {};
    // lstat looks at the link itself; stat would follow it and hide a link replaced by a file.
    ASSERT_EQ(::lstat((folder / "LINK.PC3").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    const auto bytes = ReadFileBytes(real);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), pc3::ExportFileLength(Data().entries, Data().objects));
    EXPECT_EQ(FolderNames(folder / "real"), std::set<std::string>{"BANK.PC3"});
}

// A target its owner may write but not read (0222) is replaced all the same:
// the new file is read back before it takes the target's permissions.
TEST(Export, ReplacesATargetItsOwnerCannotRead) {
    TempFolder folder;
    const std::string target = folder / "WRITEONLY.PC3";
    ASSERT_TRUE(bank_builder::WriteBytes(target, bank_builder::MakeExampleBank()));
    // After DropRoot the child may be another user, who needs write access to the folder to
    // replace a file in it.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0222), 0);
    const std::string wrong = InChild([&] {
        std::string problem = DropRoot();
        if (!problem.empty()) return problem;
        if (::access(target.c_str(), R_OK) == 0) return SkipPrefix + "the file stays readable for this user";
        if (const MaybeFailure failure = ExportTo(target)) return "the export failed: " + platform::Describe(*failure);
        struct stat status {};
        if (::stat(target.c_str(), &status) != 0) return std::string("no file at the target");
        // The message gives the mode in decimal: 0644 would read "mode 420".
        if ((status.st_mode & 07777) != 0222) return "mode " + std::to_string(status.st_mode & 07777);
        return std::string();
    });
    if (wrong.rfind(SkipPrefix, 0) == 0) GTEST_SKIP() << wrong;
    EXPECT_EQ(wrong, "");
    ::chmod(target.c_str(), 0644);
    // The mode is widened first, since a parent without root could not read a 0222 file.
    const auto written = ReadFileBytes(target);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->size(), pc3::ExportFileLength(Data().entries, Data().objects));
}
