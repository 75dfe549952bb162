// Builds PC3 files byte by byte: the example bank, test fixtures, damaged
// files and large random banks. Lengths and fields can be set to anything,
// so that a test can make a file the program must survive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bank_builder {

using Bytes = std::vector<std::uint8_t>;

struct Record {
    std::uint32_t typeWord = 0x8A;  // the object type is its low byte
    std::int32_t number = 0;
    std::string name;               // stored as bytes, followed by a zero byte
    std::size_t dataBytes = 0;      // pattern bytes after the name's zero byte
    std::uint32_t field8 = 0x11223344;
    std::uint32_t field16 = 0x55667788;
};

// The record's bytes, with its length field counting the whole record.
Bytes MakeRecord(const Record& record);

// The same with the common fields given directly.
Bytes MakeRecord(std::uint32_t typeWord, std::int32_t number, const std::string& name, std::size_t dataBytes);

// Overwrites the record length field of a record made by MakeRecord.
void SetLengthField(Bytes& record, std::uint32_t length);

// A 36-byte header for a file of `fileLength` bytes, as the program writes it.
Bytes MakeHeader(std::uint32_t fileLength);

// Header, the records back to back and, if asked, the closing zero word.
Bytes MakeBank(const std::vector<Bytes>& records, bool closingWord = true);

// A bank of `count` records of mixed kinds (mostly Programs and Setups, a
// few of other types), record sizes between minBytes and maxBytes, names
// that repeat, differ in case and use bytes 128-255. Same seed, same bytes.
Bytes MakeRandomBank(std::uint32_t seed, std::size_t count, std::size_t minBytes, std::size_t maxBytes);

// The small bank shipped with the program as its example.
Bytes MakeExampleBank();

// Writes the bytes to `path`; false on failure.
bool WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace bank_builder
