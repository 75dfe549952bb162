/*
 * Builds PC3 files in memory as big-endian words and raw bytes, then writes them out in one go.
 * Each record is finished first, because its length is known only once the name and data are in
 * place. The header needs the total of all records in turn, so MakeBank runs last and takes
 * completed records. The example and random banks differ only in how they choose the fields they
 * pass along this path.
 */
#include "bank_builder.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace bank_builder {

namespace {

// Most significant byte first, whatever the host's byte order: 0x11223344 becomes 11 22 33 44.
void PutWord(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

Bytes MakeRecord(const Record& record) {
    Bytes out;
    // 21 is five 4-byte words plus the zero byte after the name.
    out.reserve(21 + record.name.size() + record.dataBytes);
    PutWord(out, record.typeWord);
    PutWord(out, static_cast<std::uint32_t>(record.number));
    PutWord(out, record.field8);
    PutWord(out, 0);  // length, set below
    PutWord(out, record.field16);
    out.insert(out.end(), record.name.begin(), record.name.end());
    out.push_back(0);
    // The pattern starts at the name's length and steps by 7 modulo 256, so a 4-byte name gives 4,
    // 11, 18.
    for (std::size_t i = 0; i < record.dataBytes; ++i)
        out.push_back(static_cast<std::uint8_t>((i * 7 + record.name.size()) & 0xFF));
    SetLengthField(out, static_cast<std::uint32_t>(out.size()));
    return out;
}

Bytes MakeRecord(std::uint32_t typeWord, std::int32_t number, const std::string& name, std::size_t dataBytes) {
    Record record;
    record.typeWord = typeWord;
    record.number = number;
    record.name = name;
    record.dataBytes = dataBytes;
    return MakeRecord(record);
}

// The length is the fourth word, at bytes 12 to 15. The record must already hold 16 bytes, as the
// indexes are not checked.
void SetLengthField(Bytes& record, std::uint32_t length) {
    record[12] = static_cast<std::uint8_t>(length >> 24);
    record[13] = static_cast<std::uint8_t>(length >> 16);
    record[14] = static_cast<std::uint8_t>(length >> 8);
    record[15] = static_cast<std::uint8_t>(length);
}

Bytes MakeHeader(std::uint32_t fileLength) {
    Bytes out;
    PutWord(out, 0x434F4F4C);
    PutWord(out, 0);
    PutWord(out, fileLength);
    for (int i = 0; i < 5; ++i) PutWord(out, 0);
    // Unsigned wraparound is intended: this word and the file length add up to 36 modulo 2^32, so
    // a length of 40 gives 0xFFFFFFFC.
    PutWord(out, 36u - fileLength);
    return out;
}

Bytes MakeBank(const std::vector<Bytes>& records, bool closingWord) {
    std::size_t total = 36 + (closingWord ? 4 : 0);
    for (const Bytes& record : records) total += record.size();
    Bytes out = MakeHeader(static_cast<std::uint32_t>(total));
    out.reserve(total);
    for (const Bytes& record : records) out.insert(out.end(), record.begin(), record.end());
    if (closingWord) PutWord(out, 0);
    return out;
}

Bytes MakeRandomBank(std::uint32_t seed, std::size_t count, std::size_t minBytes, std::size_t maxBytes) {
    static const char* const stems[] = {"Grand Piano", "grand piano", "Strings", "Bass", "BASS", "Pad",
                                        "Pad2",        "_Init",       "~Last",   "Alto", "Cello", ""};
    static const std::string highBytes[] = {"\xC9tude", "Ch\xF6r", "\xFF\xFE", "Na\xEFve"};
    // The standard fixes this generator's sequence, and plain remainders keep the results alike
    // across libraries. Adding or reordering a draw changes every bank after it.
    std::mt19937 random(seed);
    std::vector<Bytes> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Record record;
        const unsigned kind = random() % 10;
        record.typeWord = kind < 5 ? 0x8A : kind < 9 ? 0x9B : 0x07;
        record.number = static_cast<std::int32_t>(random() % 1000) - 10;
        const unsigned pick = random() % 16;
        record.name = pick < 12 ? stems[pick] : highBytes[pick - 12];
        if (random() % 2) record.name += " " + std::to_string(random() % 100);
        const std::size_t fixed = 21 + record.name.size();
        // minBytes must not exceed maxBytes, since the difference is unsigned and a gap of one
        // would make the divisor zero.
        const std::size_t target = minBytes + random() % (maxBytes - minBytes + 1);
        // A target below the fixed part cannot be met: with an 11-byte name, a target of 30 still
        // gives a 32-byte record.
        record.dataBytes = target > fixed ? target - fixed : 0;
        records.push_back(MakeRecord(record));
    }
    return MakeBank(records);
}

Bytes MakeExampleBank() {
    const struct {
        std::uint8_t type;
        std::int32_t number;
        const char* name;
    } objects[] = {
        {0x8A, 5, "Grand Piano"},  {0x8A, 17, "Warm Pad"},      {0x8A, 3, "Fretless Bass"},
        {0x9B, 1, "Live Split"},   {0x8A, 17, "Brass Section"}, {0x8A, -1, "Init Program"},
        {0x8A, 42, "\xC9tude Strings"}, {0x9B, 2, "Studio Layer"},  {0x8A, 8, "Alto Sax"},
        {0x8A, 9, "Cello Ensemble"},    {0x9B, 3, "Ch\xF6r Stack"}, {0x8A, 12, ""},
    };
    std::vector<Bytes> records;
    std::size_t i = 0;
    for (const auto& object : objects) {
        Record record;
        record.typeWord = object.type;
        record.number = object.number;
        record.name = object.name;
        // Data sizes run 40, 53, 66 and so on, up to 183 for the twelfth record.
        record.dataBytes = 40 + 13 * i++;
        records.push_back(MakeRecord(record));
    }
    return MakeBank(records);
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
    // The path's bytes as they stand; UTF-8 on Windows.
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also sees a failure of that last write.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace bank_builder
