/*
 * Finds the source object that each plan row stands for now, trying the cheapest evidence first.
 * ResolvePlan tests the fingerprint at the recorded position, and only when that fails in a
 * readable bank does it build a BankIndex, reused for later rows on the same span. Results keep
 * the plan's row order, which AnyLost and Entries then read.
 */
#include "plan_resolution.h"

#include <string_view>
#include <map>
#include <unordered_map>
#include <utility>

namespace plan {

namespace {

// The high half is multiplied before the XOR so that equal halves do not cancel: with a plain XOR,
// low 5 and high 5 would hash to 0. A collision costs only time, since the map still compares
// whole fingerprints.
struct FingerprintHash {
    std::size_t operator()(const Fingerprint& fingerprint) const {
        return static_cast<std::size_t>(fingerprint.low ^ (fingerprint.high * 0x9E3779B97F4A7C15ull));
    }
};

// One bank's objects by fingerprint and by name, each to its first object;
// made when a row first needs more than its recorded position.
struct BankIndex {
    bool made = false;
    std::vector<Fingerprint> fingerprints;  // by position
    std::unordered_map<Fingerprint, std::size_t, FingerprintHash> byFingerprint;
    // The keys view names inside the objects given to Make, so that array must outlive the index
    // unchanged.
    std::unordered_map<std::string_view, std::size_t> byName;

    void Make(const BankObjects& bank, const pc3::PC3ObjectArray& objects) {
        made = true;
        fingerprints.reserve(bank.count);
        for (std::size_t position = 0; position < bank.count; ++position) {
            const pc3::PC3Object& object = objects[bank.first + position];
            fingerprints.push_back(FingerprintOf(object));
            byFingerprint.emplace(fingerprints.back(), position);  // the first stays
            byName.emplace(object.name, position);
        }
    }
};

}  // namespace

const char* StatusWord(RowStatus status) {
    switch (status) {
        case RowStatus::Same: return "same";
        case RowStatus::Moved: return "moved";
        case RowStatus::Changed: return "changed";
        case RowStatus::Missing: return "missing";
        case RowStatus::Blank: return "blank";
    }
    return "";
}

bool Resolution::AnyLost() const {
    for (const ResolvedRow& row : rows)
        if (row.status == RowStatus::Changed || row.status == RowStatus::Missing) return true;
    return false;
}

std::vector<std::int32_t> Resolution::Entries() const {
    std::vector<std::int32_t> entries;
    entries.reserve(rows.size());
    for (const ResolvedRow& row : rows) entries.push_back(row.entry);
    return entries;
}

Resolution ResolvePlan(const Plan& plan, const std::vector<BankObjects>& banks, const pc3::PC3ObjectArray& objects) {
    // By the objects a bank spans: a plan naming one bank many times indexes
    // it once, and keeps nothing for the names it never needs.
    std::map<std::pair<std::size_t, std::size_t>, BankIndex> indexes;
    Resolution resolution;
    resolution.rows.reserve(plan.rows.size());
    for (const PlanRow& row : plan.rows) {
        ResolvedRow resolved;
        if (row.blank) {
            resolution.rows.push_back(resolved);
            continue;
        }
        // Stands, with the entry still BlankSlot, when the bank cannot be read or no test below
        // matches.
        resolved.status = RowStatus::Missing;
        const BankObjects& bank = banks[row.bank];
        const auto take = [&](RowStatus status, std::size_t position) {
            resolved.status = status;
            resolved.entry = static_cast<std::int32_t>(bank.first + position);
        };
        // The recorded position can lie past the bank's present end, so this guards the lookups in
        // `objects` below.
        const bool atRecorded = bank.readable && row.position < bank.count;
        if (atRecorded && FingerprintOf(objects[bank.first + row.position]) == row.fingerprint) {
            take(RowStatus::Same, row.position);
        } else if (bank.readable) {
            BankIndex& index = indexes[{bank.first, bank.count}];
            if (!index.made) index.Make(bank, objects);
            const auto byFingerprint = index.byFingerprint.find(row.fingerprint);
            const auto byName = index.byName.find(row.name);
            // A fingerprint elsewhere outranks the name at the recorded position: if the object
            // went from 3 to 7 and another of its name now sits at 3, the row is Moved to 7, not
            // Changed at 3.
            if (byFingerprint != index.byFingerprint.end()) {
                take(RowStatus::Moved, byFingerprint->second);
            } else if (atRecorded && objects[bank.first + row.position].name == row.name) {
                take(RowStatus::Changed, row.position);
            } else if (byName != index.byName.end()) {
                take(RowStatus::Changed, byName->second);
            }
        }
        resolution.rows.push_back(resolved);
    }
    return resolution;
}

}  // namespace plan
