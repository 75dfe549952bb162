// Small helpers shared by the export tests: a scratch folder, reading a file
// back, listing a folder, and objects made from record bytes.
#pragma once

#include <cstring>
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
#include "temp_folder.h"

namespace exporttest {

using bank_builder::Bytes;

// A path as the program's file layer takes it: bytes, UTF-8 on Windows.
inline std::filesystem::path FileSystemPath(const std::string& path) { return std::filesystem::u8path(path); }

using TempFolder = ::TempFolder;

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
inline pc3::PC3ObjectArray ObjectsFrom(const std::vector<Bytes>& records) {
    pc3::PC3ObjectArray objects;
    for (const Bytes& record : records) objects.Append(record.data(), record.size());
    return objects;
}

inline Bytes MakeRecordOfSize(std::uint32_t typeWord, std::int32_t number, const std::string& name,
                              std::size_t totalBytes) {
    bank_builder::Record record;
    record.typeWord = typeWord;
    record.number = number;
    record.name = name;
    record.dataBytes = totalBytes - 21 - name.size();
    return bank_builder::MakeRecord(record);
}

}  // namespace exporttest
