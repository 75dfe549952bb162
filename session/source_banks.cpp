/*
 * Reads PC3 files into one append-only object array per kind and keeps, for each file, the range
 * of objects it gave. Add serves one kind and AddToBoth fills two from a single reading. Both note
 * the array's size before they read and pass the result to Record, which alone decides whether the
 * file becomes a bank. As objects are only appended, the banks stay sorted by their first object,
 * and BankOf searches by that.
 */
#include "source_banks.h"

#include <algorithm>
#include <functional>

#include "bank_names.h"

namespace session {

namespace {

// Whether reading stopped at once because the file does not begin with "COOL".
bool IsNotPC3(const pc3::PC3ReadReport& report) {
    // The emptiness test must come first, since front() of an empty list is undefined. Only the
    // first problem counts.
    return !report.problems.empty() && report.problems.front().cause == pc3::ReadProblemCause::NotPC3;
}

}  // namespace

platform::MaybeFailure ReadingFailure(const std::string& path, const pc3::PC3ReadReport& report) {
    // The reader's own failure goes first, so a file that failed is told by that cause. Problems
    // other than a wrong beginning fall through and give no failure.
    if (report.failure) return report.failure;
    if (IsNotPC3(report))
        return platform::Failure{platform::Step::Opening, path, pc3::DescribeCause(pc3::ReadProblemCause::NotPC3), 0};
    return std::nullopt;
}

namespace {

// The reason for a failed lookup is dropped: without an identity the file matches no listed bank,
// and so is read even when `once` is asked for.
std::optional<platform::files::FileIdentity> IdentityOf(const std::string& path) {
    if (const platform::Expected<platform::files::FileIdentity> identity = platform::files::IdentifyFile(path))
        return *identity;
    return std::nullopt;
}

// Runs `read` into the Programs and the Setups: in place without
// `keepPainting`; else aside, into arrays of its own that nothing else looks
// at meanwhile, which the two then take whole. The read may look up the
// banks listed: they do not change while it runs, as the window only paints
// meanwhile.
void ReadOnce(const KeepPainting& keepPainting, pc3::PC3ObjectArray& programs, pc3::PC3ObjectArray& setups,
              const std::function<void(pc3::PC3ObjectArray&, pc3::PC3ObjectArray&)>& read) {
    // An empty KeepPainting tests false, and the objects then go straight into the callers'
    // arrays.
    if (!keepPainting) return read(programs, setups);
    pc3::PC3ObjectArray asidePrograms;
    pc3::PC3ObjectArray asideSetups;
    ReadAside(keepPainting, [&] { read(asidePrograms, asideSetups); });
    // Appended only after the read aside has returned. Existing indices keep their objects, and a
    // start noted before the read is where the new ones begin.
    programs.AppendAll(std::move(asidePrograms));
    setups.AppendAll(std::move(asideSetups));
}

}  // namespace

std::optional<std::size_t> SourceBanks::Listed(const std::optional<platform::files::FileIdentity>& identity) const {
    if (!identity) return std::nullopt;
    const auto listed = bankOfIdentity_.find({identity->volume, identity->index});
    if (listed == bankOfIdentity_.end()) return std::nullopt;
    return listed->second;
}

// Needs bank.firstObject to be the array's size before the reading. With 200 objects before and
// 264 now, the reading listed 64. A failure in a later step than Opening still lists the bank,
// with what was read up to then, and the outcome keeps its default, Added.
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
    // Taken before the push_back below, while the size is still the index the new bank will get.
    reading.bank = banks_.size();
    // emplace leaves an existing key alone, so a file read again without `once` keeps pointing to
    // its first bank.
    if (bank.identity) bankOfIdentity_.emplace(std::make_pair(bank.identity->volume, bank.identity->index), reading.bank);
    banks_.push_back(bank);
    // A new bank can change how the others must be told apart, so all names go. References that
    // ShownName gave out before end here.
    shownNames_.clear();
}

const std::string& SourceBanks::ShownName(std::size_t bank) const {
    // Names are built for every bank or for none, so comparing the sizes is enough to see whether
    // they are current.
    if (shownNames_.size() != banks_.size()) {
        std::vector<std::string> paths;
        for (const Bank& each : banks_) paths.push_back(each.path);
        shownNames_ = ShownBankNames(paths);
    }
    return shownNames_[bank];
}

BankReading SourceBanks::Add(const std::string& path, bool once, platform::files::FileKinds kinds) {
    BankReading reading;
    reading.path = path;
    Bank bank;
    bank.path = path;
    bank.identity = IdentityOf(path);
    if (once) {
        // Checked before the array is touched: a listed file leaves objects and banks as they
        // were, and the reading gives the earlier bank's index.
        if (const std::optional<std::size_t> listed = Listed(bank.identity)) {
            reading.outcome = BankReading::Outcome::ListedAlready;
            reading.bank = *listed;
            return reading;
        }
    }
    bank.firstObject = objects_.GetCount();
    reading.report = pc3::ReadPC3File(path, WantedType(), objects_, pc3::DefaultReadBufferSize, kinds);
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
    // Both starts are noted before ReadOnce, which appends to the two arrays.
    bank.firstObject = programs.objects_.GetCount();
    const std::size_t firstSetup = setups.objects_.GetCount();
    std::optional<std::size_t> listed;
    ReadOnce(keepPainting, programs.objects_, setups.objects_,
             [&](pc3::PC3ObjectArray& intoPrograms, pc3::PC3ObjectArray& intoSetups) {
                 bank.identity = IdentityOf(path);
                 // Only the Programs are asked, and the index found is used for the Setups too.
                 // That holds because both list the same files in the same order.
                 listed = once ? programs.Listed(bank.identity) : std::nullopt;
                 if (!listed)
                     readings.programs.report = pc3::ReadPC3FileBoth(path, intoPrograms, intoSetups,
                                                                     pc3::DefaultReadBufferSize, kinds);
             });
    if (listed) {
        readings.programs.outcome = readings.setups.outcome = BankReading::Outcome::ListedAlready;
        readings.programs.bank = readings.setups.bank = *listed;
        return readings;
    }
    Bank setupsBank = bank;
    setupsBank.firstObject = firstSetup;
    // Both kinds get the same report, so Record takes or refuses the file for both alike and their
    // bank indices stay in step.
    readings.setups.report = readings.programs.report;
    programs.Record(bank, readings.programs);
    setups.Record(setupsBank, readings.setups);
    return readings;
}

// With banks starting at 0, 50 and 50, object 50 belongs to index 2, as the bank at index 1 is
// empty. An object past the end gives the last bank, and 0 is returned when there are no banks.
std::size_t SourceBanks::BankOf(std::size_t object) const {
    // The last bank that begins at or before the object: a bank without
    // objects begins where the next one does.
    const auto after = std::upper_bound(banks_.begin(), banks_.end(), object,
                                        [](std::size_t row, const Bank& bank) { return row < bank.firstObject; });
    return after == banks_.begin() ? 0 : static_cast<std::size_t>(std::prev(after) - banks_.begin());
}

}  // namespace session
