// A fresh folder of the test's own under the temporary folder (TMPDIR), so
// that test runs side by side never share a file name. Its path is UTF-8, as
// the program's file layer takes paths on every system.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class TempFolder {
public:
    TempFolder() {
        namespace fs = std::filesystem;
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path() / ("velmorin-test-" + std::to_string(random()));
            std::error_code error;
            if (fs::create_directory(candidate, error)) path_ = candidate.u8string();
        }
        // Other users may enter it, so a test can drop its privileges.
        Permit(fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
               fs::perms::others_exec);
    }
    // Removes the folder with everything in it.
    ~TempFolder() {
        if (path_.empty()) return;
        Permit(std::filesystem::perms::owner_all);
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::u8path(path_), ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    void Permit(std::filesystem::perms permissions) const {
        std::error_code ignored;
        std::filesystem::permissions(std::filesystem::u8path(path_), permissions, ignored);
    }

    std::string path_;
};
