/*
 * Turns a bank's path into the form a plan stores and back again by path arithmetic alone, so
 * neither direction checks that the bank exists. Writing first makes both paths absolute and
 * normal, so that they can be compared part by part; reading joins a relative path to the plan's
 * folder.
 */
#include "plan_paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Paths are the file layer's bytes: UTF-8 on Windows, the file-name bytes
// elsewhere, which u8path and u8string keep as they are.
fs::path PathOf(const std::string& bytes) { return fs::u8path(bytes); }

std::string BytesOf(const fs::path& path) {
    const auto text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

fs::path Absolute(const std::string& bytes) {
    std::error_code error;
    fs::path absolute = fs::absolute(PathOf(bytes), error);
    if (error) absolute = PathOf(bytes);
    return absolute.lexically_normal();
}

}  // namespace

std::string BankPathInPlan(const std::string& bankPath, const std::string& planPath) {
    const fs::path bank = Absolute(bankPath);
    const fs::path folder = Absolute(planPath).parent_path();
    const fs::path relative = bank.lexically_relative(folder);
    // With the plan in /a/plans, the bank /a/plans/x/b gives x/b and stays relative, while /a/c
    // gives ../c and is written absolute. The result is empty when the roots differ, as between
    // two Windows drives.
    const bool under = !relative.empty() && relative.is_relative() && *relative.begin() != "..";
    return BytesOf(under ? relative : bank);
}

std::string BankPathFromPlan(const std::string& written, const std::string& planPath) {
    const fs::path bank = PathOf(written);
    if (bank.is_absolute()) return BytesOf(bank);
    const fs::path folder = PathOf(planPath).parent_path();
    return BytesOf((folder / bank).lexically_normal());
}
