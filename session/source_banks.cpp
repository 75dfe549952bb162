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

namespace {

std::optional<platform::files::FileIdentity> IdentityOf(const std::string& path) {
    if (const platform::Expected<platform::files::FileIdentity> identity = platform::files::IdentifyFile(path))
        return *identity;
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> SourceBanks::Listed(const std::optional<platform::files::FileIdentity>& identity) const {
    if (!identity) return std::nullopt;
    const auto listed = bankOfIdentity_.find({identity->volume, identity->index});
    if (listed == bankOfIdentity_.end()) return std::nullopt;
    return listed->second;
}

void SourceBanks::Record(Bank bank, BankReading& reading) {
    reading.listed = objects_.GetCount() - bank.firstObject;
    if (reading.report.failure && reading.report.failure->step == platform::Step::Opening) {
        reading.outcome = BankReading::Outcome::CannotOpen;
        return;
    }
    if (IsNotPC3(reading.report)) {
        reading.outcome = BankReading::Outcome::NotPC3;
        return;
    }
    bank.objectCount = reading.listed;
    reading.bank = banks_.size();
    if (bank.identity) bankOfIdentity_.emplace(std::make_pair(bank.identity->volume, bank.identity->index), reading.bank);
    banks_.push_back(bank);
    shownNames_.clear();
}

const std::string& SourceBanks::ShownName(std::size_t bank) const {
    if (shownNames_.size() != banks_.size()) {
        std::vector<std::string> paths;
        for (const Bank& each : banks_) paths.push_back(each.path);
        shownNames_ = ShownBankNames(paths);
    }
    return shownNames_[bank];
}

BankReading SourceBanks::Add(const std::string& path, bool once, platform::files::FileKinds kinds,
                             const KeepPainting& keepPainting) {
    BankReading reading;
    reading.path = path;
    Bank bank;
    bank.path = path;
    bank.identity = ReadAside(keepPainting, [&] { return IdentityOf(path); });
    if (once) {
        if (const std::optional<std::size_t> listed = Listed(bank.identity)) {
            reading.outcome = BankReading::Outcome::ListedAlready;
            reading.bank = *listed;
            return reading;
        }
    }
    bank.firstObject = objects_.GetCount();
    if (!keepPainting) {
        reading.report = pc3::ReadPC3File(path, WantedType(), objects_, pc3::DefaultReadBufferSize, kinds);
    } else {
        // Read into an array of its own, which nothing else looks at meanwhile.
        pc3::PC3ObjectArray read;
        reading.report = ReadAside(keepPainting, [&] {
            return pc3::ReadPC3File(path, WantedType(), read, pc3::DefaultReadBufferSize, kinds);
        });
        objects_.AppendAll(std::move(read));
    }
    Record(bank, reading);
    return reading;
}

SourceBanks::BothReadings SourceBanks::AddToBoth(const std::string& path, SourceBanks& programs,
                                                 SourceBanks& setups, bool once, platform::files::FileKinds kinds,
                                                 const KeepPainting& keepPainting) {
    BothReadings readings;
    readings.programs.path = readings.setups.path = path;
    Bank bank;
    bank.path = path;
    bank.identity = ReadAside(keepPainting, [&] { return IdentityOf(path); });
    if (const std::optional<std::size_t> listed = once ? programs.Listed(bank.identity) : std::nullopt) {
        readings.programs.outcome = readings.setups.outcome = BankReading::Outcome::ListedAlready;
        readings.programs.bank = readings.setups.bank = *listed;
        return readings;
    }
    Bank setupsBank = bank;
    bank.firstObject = programs.objects_.GetCount();
    setupsBank.firstObject = setups.objects_.GetCount();
    if (!keepPainting) {
        readings.programs.report =
            pc3::ReadPC3FileBoth(path, programs.objects_, setups.objects_, pc3::DefaultReadBufferSize, kinds);
    } else {
        // Read into arrays of their own, which nothing else looks at meanwhile.
        pc3::PC3ObjectArray readPrograms;
        pc3::PC3ObjectArray readSetups;
        readings.programs.report = ReadAside(keepPainting, [&] {
            return pc3::ReadPC3FileBoth(path, readPrograms, readSetups, pc3::DefaultReadBufferSize, kinds);
        });
        programs.objects_.AppendAll(std::move(readPrograms));
        setups.objects_.AppendAll(std::move(readSetups));
    }
    readings.setups.report = readings.programs.report;
    programs.Record(bank, readings.programs);
    setups.Record(setupsBank, readings.setups);
    return readings;
}

std::size_t SourceBanks::BankOf(std::size_t object) const {
    // The last bank that begins at or before the object: a bank without
    // objects begins where the next one does.
    const auto after = std::upper_bound(banks_.begin(), banks_.end(), object,
                                        [](std::size_t row, const Bank& bank) { return row < bank.firstObject; });
    return after == banks_.begin() ? 0 : static_cast<std::size_t>(std::prev(after) - banks_.begin());
}

}  // namespace session
