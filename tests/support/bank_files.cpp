/*
 * Creates a bank on the first request for its size and returns the remembered path on later ones.
 * A failed write throws before the path is stored, so the next request tries again.
 */
#include "bank_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "bank_builder.h"
#include "temp_folder.h"

namespace {

void WriteBankInChild(const std::string& path, std::size_t count) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The count doubles as the seed, so a size has the same bytes in each run. _exit skips
        // static destructors, which keeps the child from removing the parent's folder.
        const auto seed = static_cast<std::uint32_t>(count);
        ::_exit(bank_builder::WriteBytes(path, bank_builder::MakeRandomBank(seed, count, 200, 1800)) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot write the bank " + path);
}

}  // namespace

const std::string& BankFile(std::size_t count) {
    static TempFolder folder;
    if (folder.Path().empty()) throw std::runtime_error("cannot make a temporary folder");
    static std::map<std::size_t, std::string> paths;
    auto found = paths.find(count);
    if (found == paths.end()) {
        const std::string path = folder.Path() + "/bank-" + std::to_string(count) + ".pc3";
        WriteBankInChild(path, count);
        found = paths.emplace(count, path).first;
    }
    // Map entries do not move on insertion, so references returned earlier stay valid.
    return found->second;
}
