// A fresh folder of the test's own under the temporary folder (TMPDIR), so
// that test runs side by side never share a file name.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/velmorin-test-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        // Other users may enter it, so a test can drop its privileges.
        ::chmod(path_.c_str(), 0755);
    }
    // Removes the folder with everything in it.
    ~TempFolder() {
        if (path_.empty()) return;
        ::chmod(path_.c_str(), 0755);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
