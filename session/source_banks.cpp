#include "source_banks.h"

#include <algorithm>

#include "bank_names.h"

namespace session {

namespace {

// Whether reading stopped at once because the file does not begin with "COOL".
bool IsNotPC3(const pc3::PC3ReadReport& report) {
    return !report.problems.empty() && report.problems.front().cause == pc3::ReadProblemCause::NotPC3;
}

}  // namespace

platform::MaybeFailure ReadingFailure(const std::string& path, const pc3::PC3ReadReport& report) {
    if (report.failure) return report.failure;
    if (IsNotPC3(report))
        return platform::Failure{platform::Step::Opening, path, pc3::DescribeCause(pc3::ReadProblemCause::NotPC3), 0};
    return std::nullopt;
}

BankReading SourceBanks::Add(const std::string& path, bool once) {
    BankReading reading;
    reading.path = path;
    Bank bank;
    bank.path = path;
    if (const platform::Expected<platform::files::FileIdentity> identity = platform::files::IdentifyFile(path))
        bank.identity = *identity;
    if (once && bank.identity) {
        const auto listed = std::find_if(banks_.begin(), banks_.end(),
                                         [&](const Bank& other) { return other.identity == bank.identity; });
        if (listed != banks_.end()) {
            reading.outcome = BankReading::Outcome::ListedAlready;
            reading.bank = static_cast<std::size_t>(listed - banks_.begin());
            return reading;
        }
    }

    bank.firstObject = objects_.GetCount();
    reading.report = pc3::ReadPC3File(path, WantedType(), objects_);
    reading.listed = objects_.GetCount() - bank.firstObject;
    if (reading.report.failure && reading.report.failure->step == platform::Step::Opening) {
        reading.outcome = BankReading::Outcome::CannotOpen;
        return reading;
    }
    if (IsNotPC3(reading.report)) {
        reading.outcome = BankReading::Outcome::NotPC3;
        return reading;
    }
    bank.objectCount = reading.listed;
    reading.bank = banks_.size();
    banks_.push_back(bank);
    shownNames_.clear();  // named again when next asked for
    return reading;
}

const std::string& SourceBanks::ShownName(std::size_t bank) const {
    if (shownNames_.size() != banks_.size()) {
        std::vector<std::string> paths;
        for (const Bank& each : banks_) paths.push_back(each.path);
        shownNames_ = ShownBankNames(paths);
    }
    return shownNames_[bank];
}

std::size_t SourceBanks::BankOf(std::size_t object) const {
    // The last bank that begins at or before the object: a bank without
    // objects begins where the next one does.
    const auto after = std::upper_bound(banks_.begin(), banks_.end(), object,
                                        [](std::size_t row, const Bank& bank) { return row < bank.firstObject; });
    return after == banks_.begin() ? 0 : static_cast<std::size_t>(std::prev(after) - banks_.begin());
}

}  // namespace session
