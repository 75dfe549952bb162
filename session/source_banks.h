// The source banks: the PC3 files whose objects of one kind are read, one
// file after another, into one append-only array, so that an index into it
// names the same object for the whole run. The window and the command line
// both hold their banks here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "failure.h"
#include "file_system.h"
#include "object_identity.h"
#include "object_kind.h"
#include "pc3_object.h"
#include "pc3_reader.h"
#include "read_aside.h"

namespace session {

// How reading one bank went.
struct BankReading {
    enum class Outcome {
        Added,          // read (perhaps damaged, perhaps cut short by a failed read, perhaps without objects) and listed
        ListedAlready,  // the same file is a bank already: not read again
        CannotOpen,     // report.failure says why
        NotPC3,         // it does not begin with "COOL"
    };
    Outcome outcome = Outcome::Added;
    std::string path;          // as given
    pc3::PC3ReadReport report; // what reading found (Added, CannotOpen, NotPC3)
    std::size_t listed = 0;    // the objects of the wanted kind it added
    std::size_t bank = 0;      // Added, ListedAlready: the bank's index among the banks
};

// What keeps a reading of `path` from giving a bank: the file could not be
// opened or read to its end (the reader's failure), or it is no PC3 file (a
// failure of the program's own in the step Opening, the cause as its
// reason). Damage is no failure.
platform::MaybeFailure ReadingFailure(const std::string& path, const pc3::PC3ReadReport& report);

class SourceBanks {
public:
    struct Bank {
        std::string path;  // as given
        std::optional<platform::files::FileIdentity> identity;  // none when the system could not tell (a pipe may not)
        std::size_t firstObject = 0;
        std::size_t objectCount = 0;
    };

    explicit SourceBanks(pc3::ObjectKind kind) : kind_(kind) {}
    SourceBanks(const SourceBanks&) = delete;
    SourceBanks& operator=(const SourceBanks&) = delete;

    // Reads the file at `path` and appends its objects of the wanted kind.
    // A file that cannot be opened, or is no PC3 file, adds no bank. With
    // `once`, a file that is a bank already (under any path) is not read
    // again. `kinds` says whether a pipe, FIFO or device may be read.
    BankReading Add(const std::string& path, bool once,
                    platform::files::FileKinds kinds = platform::files::FileKinds::Any);
    // Reads the file at `path` once and appends its Programs to `programs`
    // and its Setups to `setups`, as Add(path, once) does for each; the two
    // must hold the same files. The readings are of the same file, each
    // counting its own kind. With `keepPainting` the file is read aside
    // (read_aside.h) while it is called.
    struct BothReadings {
        BankReading programs;
        BankReading setups;
    };
    static BothReadings AddToBoth(const std::string& path, SourceBanks& programs, SourceBanks& setups, bool once,
                                  platform::files::FileKinds kinds = platform::files::FileKinds::Any,
                                  const KeepPainting& keepPainting = {});

    pc3::ObjectKind Kind() const { return kind_; }
    std::uint8_t WantedType() const { return pc3::TypeByte(kind_); }
    std::size_t Count() const { return banks_.size(); }
    const Bank& operator[](std::size_t bank) const { return banks_[bank]; }
    // The bank that holds object `object`.
    std::size_t BankOf(std::size_t object) const;
    // The name the window shows for the bank: its file name, with as many
    // of its folders as tell it from the other banks.
    // Found when first asked for after a bank was added, so that adding many
    // banks costs no comparison of every name with every other each time.
    const std::string& ShownName(std::size_t bank) const;

    // Every bank's objects, bank after bank, each in file order.
    const pc3::PC3ObjectArray& Objects() const { return objects_; }
    // The objects in groups that are equal from byte 8 on; grouped when
    // first asked for, so a command that needs no groups hashes nothing.
    const pc3::IdentityGroups& Groups() const {
        groups_.Extend(objects_);
        return groups_;
    }

private:
    // The bank of `identity`'s file among these, if it is one.
    std::optional<std::size_t> Listed(const std::optional<platform::files::FileIdentity>& identity) const;
    // Records the reading of `bank`, whose objects were appended from
    // bank.firstObject on: the outcome, and the bank unless none could be read.
    void Record(Bank bank, BankReading& reading);

    pc3::ObjectKind kind_;
    std::vector<Bank> banks_;  // in the order they were added
    // The first bank of each identity: a file given again is found at once.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> bankOfIdentity_;
    mutable std::vector<std::string> shownNames_;  // empty until asked for
    pc3::PC3ObjectArray objects_;
    mutable pc3::IdentityGroups groups_;
};

}  // namespace session
