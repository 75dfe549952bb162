// Helpers shared by the session's tests without a display: a folder of the
// test's own to write banks into, which source rows are shown as used, the
// destination's names and a file's text.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "session.h"
#include "temp_folder.h"

// A test with a fresh folder of its own, removed with it.
class BankFolderTest : public ::testing::Test {
protected:
    // Writes `bytes` as `name` below the folder, making the folders on its
    // way, and returns its path.
    std::string Write(const std::string& name, const bank_builder::Bytes& bytes) {
        const std::string path = folder / name;
        std::filesystem::create_directories(std::filesystem::u8path(path).parent_path());
        EXPECT_TRUE(bank_builder::WriteBytes(path, bytes));
        return path;
    }
    TempFolder folder;
};

// Whether each source row is shown as used, from the first row on.
inline std::vector<bool> UsedRows(const session::Session& session) {
    std::vector<bool> used;
    for (std::size_t row = 0; row < session.SourceObjects().GetCount(); ++row)
        used.push_back(session.SourceRow(row).used);
    return used;
}

// The name of each destination row, from the first row on.
inline std::vector<std::string> Names(const session::Session& session) {
    std::vector<std::string> names;
    for (std::int32_t row = 0; row < session.DestinationOrder().Count(); ++row)
        names.emplace_back(session.DestinationRow(row).name);
    return names;
}

// The whole of the file at `path`, as bytes.
inline std::string TextOf(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}
