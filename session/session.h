// What one run of the window program works on: the source banks and their
// objects, which of them are identical and how often the destination uses
// each, the destination order with its history, and the mode. Plain C++:
// the window shows a session and hands it the user's actions, and tests
// drive it without a display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "destination_order.h"
#include "name_search.h"
#include "pc3_writer.h"
#include "source_banks.h"
#include "target_losses.h"
#include "used_objects.h"

// What a source row shows.
struct SourceRowText {
    std::int32_t number = 0;  // the object's stored number
    std::string_view name;
    std::string_view bank;    // the bank's shown name
    bool used = false;        // the destination holds it, or an object equal to it
};

class Session {
public:
    // The mode, 0 Programs or 1 Setups, decides which records every bank
    // gives.
    explicit Session(int operatingMode);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int OperatingMode() const { return operatingMode_; }
    // The first source file given: the dialogs start in its folder.
    const std::string& SourceFilePath() const { return sourceFilePath_; }
    // The number of destination row 0.
    std::int32_t FirstSlotNumber() const { return 1; }

    // Reads a source file, the first or any later one, and lists its
    // objects after those listed already; a file listed already is not read
    // again. The destination, its selection and its history stay as they are.
    BankReading AddSourceFile(const std::string& path);
    // What to tell the user about that reading, or nothing; it names the
    // file once several banks are listed.
    std::string ReadingMessage(const BankReading& reading) const;

    const SourceBanks& SourceFiles() const { return banks_; }
    const PC3ObjectArray& SourceObjects() const { return banks_.Objects(); }
    // The order being composed. Editing it keeps the used counts current.
    SlotOrder& DestinationOrder() { return destination_; }
    const SlotOrder& DestinationOrder() const { return destination_; }

    // The rows as the lists show them; the row must exist.
    SourceRowText SourceRow(std::size_t row) const;
    RowCells DestinationRow(std::int32_t row) const;
    // The shown name of the bank of destination row `row`; empty for a blank.
    std::string_view DestinationBank(std::int32_t row) const;
    // Whether any source row turned used or unused since the last call.
    bool TakeUsedChanged() { return used_.TakeChanged(); }
    std::size_t UseCount(std::size_t object) const { return used_.UseCount(object); }

    // The names type to find searches.
    RowName SourceNames() const;
    RowName DestinationNames() const;

    // What an export to `path` would lose of the file there.
    pc3::TargetLosses LossesReplacing(const std::string& path) const;
    // Writes the destination to `path`; on success the destination counts
    // as saved.
    [[nodiscard]] platform::MaybeFailure Export(const std::string& path);
    // Whether the destination holds what no export has written: before any
    // export, any entry at all.
    bool HasUnsavedWork() const { return destination_.Entries() != savedEntries_; }

private:
    int operatingMode_;
    std::string sourceFilePath_;
    SourceBanks banks_;
    UsedObjects used_{banks_.Groups()};
    SlotOrder destination_;
    std::vector<std::int32_t> savedEntries_;  // the destination as the last export wrote it
};
