// Small helpers shared by the export tests: a scratch folder, reading a file
// back, listing a folder, and objects made from record bytes.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "bank_builder.h"
#include "pc3_object.h"

namespace exporttest {

using bankgen::Bytes;

// A path as the program's file layer takes it: bytes, UTF-8 on Windows.
inline std::filesystem::path FileSystemPath(const std::string& path) { return std::filesystem::u8path(path); }

// A fresh folder, removed with everything in it at the end of the test.
// Other users may enter it, so a test can drop its privileges.
class TempFolder {
public:
    TempFolder() {
        namespace fs = std::filesystem;
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path() / ("velmorin-export-" + std::to_string(random()));
            std::error_code error;
            if (fs::create_directory(candidate, error)) path_ = candidate.u8string();
        }
        Permit(fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
               fs::perms::others_exec);
    }
    ~TempFolder() {
        Permit(std::filesystem::perms::owner_all);
        std::error_code ignored;
        std::filesystem::remove_all(FileSystemPath(path_), ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    void Permit(std::filesystem::perms permissions) const {
        std::error_code ignored;
        std::filesystem::permissions(FileSystemPath(path_), permissions, ignored);
    }

    std::string path_;
};

// The bytes of a regular file; nothing for a missing file or a folder.
inline std::optional<Bytes> ReadFileBytes(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(FileSystemPath(path), error)) return std::nullopt;
    std::ifstream in(FileSystemPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder, hidden ones included; empty if it cannot be read.
inline std::set<std::string> FolderNames(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(FileSystemPath(folder), error), end; !error && entry != end;
         entry.increment(error))
        names.insert(entry->path().filename().u8string());
    return names;
}

// Objects holding exactly these records, as the reader would make them.
inline PC3ObjectArray ObjectsFrom(const std::vector<Bytes>& records) {
    PC3ObjectArray objects;
    for (const Bytes& record : records) {
        auto object = std::make_unique<PC3Object>();
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[record.size()]);
        std::memcpy(copy.get(), record.data(), record.size());
        object->SetData(std::move(copy), static_cast<std::int32_t>(record.size()));
        objects.Add(std::move(object));
    }
    return objects;
}

inline Bytes MakeRecordOfSize(std::uint32_t typeWord, std::int32_t number, const std::string& name,
                              std::size_t totalBytes) {
    bankgen::Record record;
    record.typeWord = typeWord;
    record.number = number;
    record.name = name;
    record.dataBytes = totalBytes - 21 - name.size();
    return bankgen::MakeRecord(record);
}

}  // namespace exporttest
