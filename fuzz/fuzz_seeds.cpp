// Writes the seed inputs of the fuzz targets: well-formed banks of both
// kinds, with and without the closing word, and damaged variants.
//
//   fuzz_seeds OUT_DIR      writes OUT_DIR/reader_fuzz/seed-* and
//                           OUT_DIR/roundtrip_fuzz/seed-*
//
// Every input of a fuzz target starts with one control byte (bit 0: Programs
// or Setups; the other bits: what the target varies besides), then the file.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bank_builder.h"

using bank_builder::Bytes;

namespace {

Bytes Rec(std::uint32_t typeWord, std::int32_t number, const std::string& name, std::size_t dataBytes) {
    return bank_builder::MakeRecord(typeWord, number, name, dataBytes);
}

Bytes WithLength(Bytes record, std::uint32_t length) {
    bank_builder::SetLengthField(record, length);
    return record;
}

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Named files, without the control byte.
std::vector<std::pair<std::string, Bytes>> Banks() {
    const Bytes piano = Rec(0x8A, 1, "Piano", 12);
    const Bytes split = Rec(0x9B, 2, "Split", 7);
    const Bytes other = Rec(0x07, 3, "Other", 5);
    const Bytes mixed = bank_builder::MakeBank({piano, split, other, Rec(0x0102038A, -1, "\xC9tude", 30), split});
    const Bytes small = bank_builder::MakeRandomBank(11, 12, 16, 200);
    Bytes unterminated = Rec(0x8A, 4, "Name", 0);
    unterminated.pop_back();  // drop the name's zero byte
    unterminated = WithLength(unterminated, static_cast<std::uint32_t>(unterminated.size()));
    Bytes headOnly(16, 0);
    headOnly[3] = 0x8A;
    bank_builder::SetLengthField(headOnly, 16);

    std::vector<std::pair<std::string, Bytes>> banks = {
        {"example", bank_builder::MakeExampleBank()},
        {"mixed", mixed},
        {"mixed-no-closing-word", bank_builder::MakeBank({piano, split, other}, false)},
        {"random", small},
        {"random-no-closing-word", Cut(small, small.size() - 4)},
        {"header-only", bank_builder::MakeHeader(36)},
        {"empty", {}},
        {"lower-case-magic", [&] { Bytes b = mixed; b[0] = 'c'; return b; }()},
        {"short-header", Cut(mixed, 20)},
        {"cut-in-head", Cut(mixed, 36 + piano.size() + 9)},
        {"cut-in-body", Cut(mixed, 36 + piano.size() + 20)},
        {"unterminated-name", bank_builder::MakeBank({piano, unterminated, split})},
        {"head-only-record", bank_builder::MakeBank({headOnly, piano})},
    };
    for (std::uint32_t length : {0u, 15u, 16u, 21u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        char name[40];
        std::snprintf(name, sizeof name, "length-%08X", length);
        banks.push_back({name, bank_builder::MakeBank({piano, WithLength(split, length), piano})});
        banks.push_back({std::string(name) + "-wanted", bank_builder::MakeBank({split, WithLength(piano, length), piano})});
    }
    return banks;
}

bool Write(const std::string& folder, const std::string& name, std::uint8_t control, const Bytes& file) {
    Bytes input(file.size() + 1);
    input[0] = control;
    std::copy(file.begin(), file.end(), input.begin() + 1);
    return bank_builder::WriteBytes(folder + "/seed-" + name, input);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds OUT_DIR\n", stderr);
        return 2;
    }
    const std::string reader = std::string(argv[1]) + "/reader_fuzz";
    const std::string roundtrip = std::string(argv[1]) + "/roundtrip_fuzz";
    for (const std::string& folder : {std::string(argv[1]), reader, roundtrip}) ::mkdir(folder.c_str(), 0755);
    bool ok = true;
    for (const auto& [name, file] : Banks()) {
        // The reader: Programs with the largest buffer, Setups with the smallest.
        ok = Write(reader, name + "-programs", 0xFE, file) && ok;
        ok = Write(reader, name + "-setups", 0x01, file) && ok;
        // The round trip: Programs with no blank, Setups with blanks everywhere.
        ok = Write(roundtrip, name + "-programs", 0x00, file) && ok;
        ok = Write(roundtrip, name + "-setups", 0xFF, file) && ok;
    }
    if (!ok) std::fprintf(stderr, "fuzz_seeds: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
