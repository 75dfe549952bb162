// The file layer as the reader and the export use it, on every system:
// bytes untranslated, a replacing export, the separators of a path, names
// outside any code page, sizes beyond 32 bits, and the failures a target
// can cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "bank_builder.h"
#include "byte_source.h"
#include "export_test_support.h"
#include "file_system.h"
#include "folders.h"
#include "path_names.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"

using namespace pc3;

using exporttest::Bytes;
using exporttest::FileSystemPath;
using exporttest::FolderNames;
using exporttest::ReadFileBytes;
using exporttest::TempFolder;

namespace {

#ifdef _WIN32
constexpr bool OnWindows = true;
#else
constexpr bool OnWindows = false;
#endif

// Records whose names, fields and data hold the bytes a text mode would
// change: 0x1A (the end of a text file), 0x0A and 0x0D (line ends). The
// Programs are numbered 1 and 2, as an export numbers them.
std::vector<Bytes> TextModePrograms() {
    bank_builder::Record first;
    first.number = 1;
    first.name = "Line\nEnd\r\x1A";
    first.dataBytes = 300;
    first.field8 = 0x0A0D1A0A;
    Bytes record = bank_builder::MakeRecord(first);
    for (std::size_t i = 21 + first.name.size(); i < record.size(); i += 3) record[i] = i % 2 ? 0x1A : 0x0A;
    return {record, bank_builder::MakeRecord(0x8A, 2, "\x1A\x1A", 40)};
}

Bytes TextModeBank() {
    std::vector<Bytes> records = TextModePrograms();
    records.push_back(bank_builder::MakeRecord(0x9B, 1, "Setup\n", 10));
    return bank_builder::MakeBank(records);
}

// Exports every Program of `bank`, in file order, to `path`.
platform::MaybeFailure ExportAll(const Bytes& bank, const std::string& path) {
    PC3ObjectArray objects;
    pc3::ReadPC3Bytes(bank.data(), bank.size(), pc3::ProgramObjectType, objects);
    std::vector<std::int32_t> entries;
    for (std::size_t i = 0; i < objects.GetCount(); ++i) entries.push_back(static_cast<std::int32_t>(i));
    return pc3::WritePC3File(path, pc3::ProgramObjectType, entries, objects, 1);
}

}  // namespace

// A bank full of 0x1A, 0x0A and 0x0D bytes is read whole, and its Programs
// are written back byte for byte.
TEST(FileSystem, BytesTravelUntranslated) {
    TempFolder folder;
    const std::string source = folder / "SOURCE.PC3";
    ASSERT_TRUE(bank_builder::WriteBytes(source, TextModeBank()));

    PC3ObjectArray objects;
    const pc3::PC3ReadReport report = pc3::ReadPC3File(source, pc3::ProgramObjectType, objects);
    ASSERT_FALSE(report.failure) << platform::Describe(*report.failure);
    EXPECT_TRUE(report.problems.empty());
    ASSERT_EQ(objects.GetCount(), 2u);
    EXPECT_EQ(objects[0].name, "Line\nEnd\r\x1A");
    EXPECT_EQ(objects[1].name, "\x1A\x1A");

    const std::string target = folder / "EXPORT.PC3";
    ASSERT_FALSE(pc3::WritePC3File(target, pc3::ProgramObjectType, {0, 1}, objects, 1));
    EXPECT_EQ(ReadFileBytes(target), bank_builder::MakeBank(TextModePrograms()));
}

// An export replaces what is at the target, larger or smaller, and leaves
// nothing else behind; the source itself may be the target.
TEST(FileSystem, ExportReplacesAnExistingFile) {
    TempFolder folder;
    const Bytes bank = bank_builder::MakeRandomBank(5, 40, 30, 200);
    const std::string target = folder / "EXPORT.PC3";
    for (const Bytes& before : {Bytes(), Bytes(100000, 0x1A), bank_builder::MakeExampleBank()}) {
        SCOPED_TRACE(before.size());
        ASSERT_TRUE(bank_builder::WriteBytes(target, before));
        const platform::MaybeFailure failure = ExportAll(bank, target);
        ASSERT_FALSE(failure) << platform::Describe(*failure);
        PC3ObjectArray back;
        pc3::ReadPC3File(target, pc3::ProgramObjectType, back);
        PC3ObjectArray original;
        pc3::ReadPC3Bytes(bank.data(), bank.size(), pc3::ProgramObjectType, original);
        EXPECT_EQ(back.GetCount(), original.GetCount());
        EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"EXPORT.PC3"});
    }
}

// Where a path's file name begins; Windows also splits at a backslash and
// after a drive's colon.
TEST(FileSystem, NameStart) {
    struct Case {
        const char* path;
        std::size_t posix;
        std::size_t windows;
    };
    const Case cases[] = {
        {"EXPORT.PC3", 0, 0},          {"/EXPORT.PC3", 1, 1},           {"a/b/EXPORT.PC3", 4, 4},
        {"C:\\Banks\\EXPORT.PC3", 0, 9}, {"C:EXPORT.PC3", 0, 2},        {"C:\\Banks/x\\EXPORT.PC3", 9, 11},
        {"\\\\server\\share\\E.PC3", 0, 15}, {"folder/", 7, 7},          {"", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::files::NameStart(c.path), OnWindows ? c.windows : c.posix) << c.path;
}

// Exports through the separators the system's dialogs give, and to names
// outside any code page; the temporary file goes beside the target.
TEST(FileSystem, ExportToPathsAsTheSystemWritesThem) {
    TempFolder folder;
    const std::string separator = OnWindows ? "\\" : "/";
    const std::vector<std::string> names = {"EXPORT.PC3", "\xC4\x88h\xC5\x93ur \xE9\x8D\xB5\xE7\x9B\xA4.PC3",
                                            "\xD0\x91\xD0\xB0\xD0\xBD\xD0\xBA 1.pc3"};
    std::filesystem::create_directory(FileSystemPath(folder / "sub"));
    const Bytes bank = TextModeBank();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string target = folder.Path() + separator + "sub" + separator + name;
        const platform::MaybeFailure failure = ExportAll(bank, target);
        ASSERT_FALSE(failure) << platform::Describe(*failure);
        // Again, now replacing it.
        ASSERT_FALSE(ExportAll(bank, target));

        const auto written = ReadFileBytes(folder / "sub/" + name);
        ASSERT_TRUE(written.has_value());
        PC3ObjectArray back;
        const pc3::PC3ReadReport report = pc3::ReadPC3File(target, pc3::ProgramObjectType, back);
        EXPECT_FALSE(report.failure);
        EXPECT_EQ(back.GetCount(), 2u);
    }
    std::set<std::string> expected(names.begin(), names.end());
    EXPECT_EQ(FolderNames(folder / "sub"), expected);
}

// Sizes and offsets past 4 GiB: a sparse file is read at its far end.
TEST(FileSystem, SizesBeyond32Bits) {
    TempFolder folder;
    const std::string path = folder / "LARGE.PC3";
    const std::uint64_t size = (std::uint64_t{1} << 32) + 4096 + 7;
    {
        std::ofstream out(FileSystemPath(path), std::ios::binary);
        out << "COOL";
    }
    std::error_code error;
    std::filesystem::resize_file(FileSystemPath(path), size, error);
    if (error) GTEST_SKIP() << "no sparse file of 4 GiB here: " << error.message();
    {
        std::fstream out(FileSystemPath(path), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(size - 3));
        out << "END";
        ASSERT_TRUE(out.flush());
    }

    pc3::FileSource source(path, 64);
    ASSERT_TRUE(source.IsOpen()) << platform::Describe(*source.Failed());
    EXPECT_EQ(source.Size(), size);
    std::uint8_t bytes[4] = {};
    ASSERT_TRUE(source.Read(bytes, 4));
    EXPECT_EQ(std::string(bytes, bytes + 4), "COOL");
    ASSERT_TRUE(source.Skip(size - 7));
    EXPECT_EQ(source.Offset(), size - 3);
    ASSERT_TRUE(source.Read(bytes, 3));
    EXPECT_EQ(std::string(bytes, bytes + 3), "END");
    EXPECT_FALSE(source.Read(bytes, 1));
}

// What a target can do wrong on every system: the export fails with the
// system's reason, and the folder and the target stay as they were.
TEST(FileSystem, FailedExportLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        std::string target;
    };
    TempFolder folder;
    std::filesystem::create_directory(FileSystemPath(folder / "FOLDER.PC3"));
    const std::string readOnly = folder / "READONLY.PC3";
    ASSERT_TRUE(bank_builder::WriteBytes(readOnly, bank_builder::MakeExampleBank()));
    std::filesystem::permissions(FileSystemPath(readOnly), std::filesystem::perms::owner_read);
    // Root may write anything on a POSIX system; Windows honours the attribute.
    const bool readOnlyHolds = OnWindows || !std::ofstream(FileSystemPath(readOnly), std::ios::app);

    std::vector<Case> cases = {
        {"the target is a folder", folder / "FOLDER.PC3"},
        {"the folder is missing", folder / "missing/EXPORT.PC3"},
    };
    if (readOnlyHolds) cases.push_back({"the target is read-only", readOnly});
    if (OnWindows) cases.push_back({"the name is not allowed", folder / "BAD?NAME.PC3"});

    const Bytes bank = bank_builder::MakeExampleBank();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto namesBefore = FolderNames(folder.Path());
        const auto bytesBefore = ReadFileBytes(c.target);
        const platform::MaybeFailure failure = ExportAll(bank, c.target);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, platform::Step::Opening);
        EXPECT_EQ(failure->path, c.target);
        EXPECT_FALSE(failure->reason.empty());
        EXPECT_EQ(ReadFileBytes(c.target), bytesBefore);
        EXPECT_EQ(FolderNames(folder.Path()), namesBefore);
    }
    std::filesystem::permissions(FileSystemPath(readOnly), std::filesystem::perms::owner_all);
}

// A file that cannot be read gives the system's reason and no objects.
TEST(FileSystem, UnreadableSourceGivesTheSystemsReason) {
    TempFolder folder;
    for (const std::string& path : {folder / "MISSING.PC3", folder.Path()}) {
        SCOPED_TRACE(path);
        PC3ObjectArray objects;
        const pc3::PC3ReadReport report = pc3::ReadPC3File(path, pc3::ProgramObjectType, objects);
        ASSERT_TRUE(report.failure);
        EXPECT_EQ(report.failure->path, path);
        EXPECT_FALSE(report.failure->reason.empty());
        EXPECT_EQ(objects.GetCount(), 0u);
    }
}

// One file under two spellings is one identity; another file is another,
// and a missing one fails naming its path.
TEST(FileSystem, IdentityNamesTheFileWhateverItsSpelling) {
    TempFolder folder;
    const std::string a = folder / "A.PC3", b = folder / "B.PC3";
    ASSERT_TRUE(bank_builder::WriteBytes(a, TextModeBank()));
    ASSERT_TRUE(bank_builder::WriteBytes(b, TextModeBank()));
    const auto identityOfA = platform::files::IdentifyFile(a);
    ASSERT_TRUE(identityOfA);
    const auto spelledAgain = platform::files::IdentifyFile(folder.Path() + "/./A.PC3");
    ASSERT_TRUE(spelledAgain);
    EXPECT_EQ(*spelledAgain, *identityOfA);
    const auto identityOfB = platform::files::IdentifyFile(b);
    ASSERT_TRUE(identityOfB);
    EXPECT_FALSE(*identityOfB == *identityOfA);

    const std::string missing = folder / "MISSING.PC3";
    const auto none = platform::files::IdentifyFile(missing);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.Error().step, platform::Step::Opening);
    EXPECT_EQ(none.Error().path, missing);
    EXPECT_FALSE(none.Error().reason.empty());
}

// Where only a regular file will do, a device and a folder are refused and a
// file opens with its size; a path resolves to the file the system opens,
// "." and ".." taken in place, the same for every spelling of it.
TEST(FileSystem, RegularFilesAloneAndPathsAsTheSystemResolvesThem) {
    namespace files = platform::files;
    TempFolder folder;
    const std::string a = folder / "A.PC3";
    ASSERT_TRUE(bank_builder::WriteBytes(a, TextModeBank()));
    std::filesystem::create_directory(FileSystemPath(folder / "sub"));

    const auto file = files::OpenForReading(a, files::FileKinds::RegularOnly);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size, TextModeBank().size());
    EXPECT_FALSE(files::Close(file->handle));
    const std::string device = OnWindows ? "NUL" : "/dev/null";
    const auto notRegular = files::OpenForReading(device, files::FileKinds::RegularOnly);
    ASSERT_FALSE(notRegular);
    EXPECT_EQ(notRegular.Error().reason, "not a regular file");
    EXPECT_EQ(notRegular.Error().step, platform::Step::Opening);
    EXPECT_FALSE(files::OpenForReading(folder.Path(), files::FileKinds::RegularOnly));
    const auto anyKind = files::OpenForReading(device, files::FileKinds::Any);
    ASSERT_TRUE(anyKind);
    EXPECT_FALSE(files::Close(anyKind->handle));

    const auto resolved = files::ResolvedPath(a);
    ASSERT_TRUE(resolved);
    EXPECT_TRUE(files::IsAbsolutePath(*resolved));
    EXPECT_TRUE(*files::IdentifyFile(*resolved) == *files::IdentifyFile(a));
    const auto spelled = files::ResolvedPath(folder.Path() + "/sub/.././A.PC3");
    ASSERT_TRUE(spelled);
    EXPECT_EQ(*spelled, *resolved);
    EXPECT_FALSE(files::ResolvedPath(folder / "MISSING.PC3"));
}

// Two writers of one target at once each get a temporary file of their own;
// the one that replaces it last wins, and nothing else is left.
TEST(FileSystem, WritersOfOneTargetAtOnceKeepTheirOwnTemporaryFiles) {
    TempFolder folder;
    const std::string target = folder / "EXPORT.PC3";
    const Bytes first = {1, 2, 3}, second = {4, 5, 6, 7};
    platform::files::AtomicFile one, other;
    ASSERT_FALSE(one.Open(target));
    ASSERT_FALSE(other.Open(target));
    EXPECT_NE(one.TemporaryPath(), other.TemporaryPath());
    one.Write(first.data(), first.size());
    other.Write(second.data(), second.size());
    ASSERT_FALSE(one.Finish());
    ASSERT_FALSE(other.Finish());
    ASSERT_FALSE(one.StartSync());
    ASSERT_FALSE(other.StartSync());
    ASSERT_FALSE(one.Replace());
    EXPECT_EQ(ReadFileBytes(target), first);
    ASSERT_FALSE(other.Replace());
    EXPECT_EQ(ReadFileBytes(target), second);
    EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"EXPORT.PC3"});
}

// A file written past several steps of its write-back holds every byte in
// order; one given up after them leaves nothing behind.
TEST(FileSystem, WriteBackStepsKeepEveryByte) {
    TempFolder folder;
    const std::string target = folder / "LARGE.PC3";
    Bytes chunk(1000003);  // a prime length, so that no write lines up with a step
    for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    const std::size_t chunks = static_cast<std::size_t>(2 * platform::files::WriteBackStep / chunk.size() + 3);
    {
        platform::files::AtomicFile abandoned;
        ASSERT_FALSE(abandoned.Open(target));
        for (std::size_t i = 0; i < chunks; ++i) abandoned.Write(chunk.data(), chunk.size());
    }
    EXPECT_TRUE(FolderNames(folder.Path()).empty());

    platform::files::AtomicFile file;
    ASSERT_FALSE(file.Open(target));
    Bytes expected;
    for (std::size_t i = 0; i < chunks; ++i) {
        chunk[0] = static_cast<std::uint8_t>(i);
        file.Write(chunk.data(), chunk.size());
        expected.insert(expected.end(), chunk.begin(), chunk.end());
    }
    ASSERT_FALSE(file.Finish());
    ASSERT_FALSE(file.StartSync());
    ASSERT_FALSE(file.Replace());
    EXPECT_TRUE(ReadFileBytes(target) == expected);
    EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"LARGE.PC3"});
}

// Folders made with every parent missing, one there already no failure, and
// a file in a folder's place a failure naming it; every file under a folder
// found however deep, and only the folder itself missing a failure.
TEST(FileSystem, FoldersMadeAndWalked) {
    namespace files = platform::files;
    TempFolder folder;
    const std::string deep = folder / "a/b/c";
    ASSERT_FALSE(files::MakeFolders(deep));
    EXPECT_TRUE(files::IsFolder(deep));
    EXPECT_FALSE(files::MakeFolders(deep));
    const std::string file = folder / "a/file";
    std::ofstream(file) << "x";
    for (const std::string& wanted : {file, file + "/below"}) {
        const platform::MaybeFailure failure = files::MakeFolders(wanted);
        ASSERT_TRUE(failure) << wanted;
        EXPECT_EQ(failure->path, file);
    }

    std::ofstream(folder / "a/b/c/x.PC3") << "x";
    std::ofstream(folder / "a/b/y") << "x";
    ASSERT_FALSE(files::MakeFolders(folder / "a/empty"));
    const platform::Expected<std::vector<std::string>> found = files::FilesUnder(folder / "a");
    ASSERT_TRUE(found);
    std::set<std::string> names;
    for (const std::string& path : *found) names.insert(path.substr(files::NameStart(path)));
    EXPECT_EQ(names, (std::set<std::string>{"file", "x.PC3", "y"}));
    EXPECT_EQ(found->size(), 3u);
    const platform::Expected<std::vector<std::string>> missing = files::FilesUnder(folder / "none");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error().path, folder / "none");
}
