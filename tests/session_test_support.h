// Helpers shared by the session's tests without a display: a folder of the
// test's own to write banks into, and which source rows are shown as used.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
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
