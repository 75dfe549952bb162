// How an input of the resolution target is read, shared with the seed
// maker: one control byte (bit N: bank N cannot be read, for the first
// three banks), then for each of up to three banks a count byte (its low
// three bits: 0 to 7 objects) and that many palette bytes, one per object;
// the rest is the text of the plan. A palette byte makes a Program whose
// name is one of four (two differ only in a space at the end, one is empty)
// and whose bytes are one of 64, so that equal objects and equal names
// recur.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bank_builder.h"

namespace resolution_input {

constexpr std::size_t MadeBanks = 3;

inline bank_builder::Bytes PaletteRecord(std::uint8_t palette, std::int32_t number) {
    static const char* const names[] = {"Lead", "Pad", "Lead ", ""};
    bank_builder::Record record;
    record.number = number;
    record.name = names[palette % 4];
    record.dataBytes = 4;
    record.field8 = 0x1000u + (palette / 4u);
    return bank_builder::MakeRecord(record);
}

struct Input {
    std::uint8_t unreadable = 0;                           // bit N: bank N
    std::vector<std::vector<std::uint8_t>> banks;          // palette bytes, one list per bank made
    std::string_view planText;
};

inline Input Parse(const std::uint8_t* data, std::size_t size) {
    Input input;
    std::size_t at = 0;
    if (at < size) input.unreadable = data[at++];
    while (input.banks.size() < MadeBanks && at < size) {
        const std::size_t count = data[at++] & 7u;
        std::vector<std::uint8_t> palette;
        for (std::size_t i = 0; i < count && at < size; ++i) palette.push_back(data[at++]);
        input.banks.push_back(palette);
    }
    input.planText = std::string_view(reinterpret_cast<const char*>(data) + at, size - at);
    return input;
}

// The bytes that Parse reads back as these banks and this plan text.
inline std::vector<std::uint8_t> Make(std::uint8_t unreadable, const std::vector<std::vector<std::uint8_t>>& banks,
                                      const std::string& planText) {
    std::vector<std::uint8_t> bytes = {unreadable};
    for (const std::vector<std::uint8_t>& palette : banks) {
        bytes.push_back(static_cast<std::uint8_t>(palette.size()));
        bytes.insert(bytes.end(), palette.begin(), palette.end());
    }
    bytes.insert(bytes.end(), planText.begin(), planText.end());
    return bytes;
}

// One bank file of all the banks' objects, in order.
inline bank_builder::Bytes BankOfAll(const std::vector<std::vector<std::uint8_t>>& banks) {
    std::vector<bank_builder::Bytes> records;
    for (const std::vector<std::uint8_t>& palette : banks)
        for (const std::uint8_t p : palette)
            records.push_back(PaletteRecord(p, static_cast<std::int32_t>(records.size() + 1)));
    return bank_builder::MakeBank(records);
}

}  // namespace resolution_input
