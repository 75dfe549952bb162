/*
 * Turns the words of a command line into paths and reads those files into the banks a command
 * works on. A command can first have its words mapped by InputPaths and its folders opened, then
 * pass the resulting paths to one of the two loaders. Failures come back to the caller, except
 * that WithFoldersOpened prints its own and returns nothing.
 */
#include "banks.h"

#include "bank_folders.h"
#include "file_system.h"
#include "library.h"
#include "read_report.h"

namespace cli {

std::string InputPath(const std::string& word) {
    return word == "-" ? platform::files::StandardInputPath : word;
}

std::vector<std::string> InputPaths(const std::vector<std::string>& words) {
    std::vector<std::string> paths;
    for (const std::string& word : words) paths.push_back(InputPath(word));
    return paths;
}

platform::MaybeFailure LoadBanks(session::SourceBanks& banks, const std::vector<std::string>& paths,
                                 std::ostream& err) {
    // Banks are added in the order of the paths. On a failure, those already added stay in `banks`
    // and the later paths are not touched.
    for (const std::string& path : paths)
        if (platform::MaybeFailure failure = CheckReading(path, banks.Add(path, false).report, err)) return failure;
    return std::nullopt;
}

platform::MaybeFailure LoadBanksOfBothKinds(session::SourceBanks& programs, session::SourceBanks& setups,
                                            const std::vector<std::string>& paths, std::ostream& err) {
    for (const std::string& path : paths) {
        const session::SourceBanks::BothReadings readings = session::SourceBanks::AddToBoth(path, programs, setups, false);
        // One report is checked for each file, that of its Programs.
        if (platform::MaybeFailure failure = CheckReading(path, readings.programs.report, err)) return failure;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> WithFoldersOpened(const std::vector<std::string>& paths, std::ostream& err) {
    platform::Expected<std::vector<std::string>> opened = session::WithFoldersOpened(paths);
    if (!opened) {
        PrintFailure(err, opened.Error());
        return std::nullopt;
    }
    // Moves the list out of the result, so the paths are not copied.
    return std::move(*opened);
}

std::string LibraryPath(const CommandLine& line) {
    const std::vector<std::string> named = line.Values("library");
    return named.empty() ? library::DefaultPath() : named.back();
}

pc3::ObjectKind KindOf(const CommandLine& line) {
    return line.Has("setups") ? pc3::ObjectKind::Setups : pc3::ObjectKind::Programs;
}

}  // namespace cli
