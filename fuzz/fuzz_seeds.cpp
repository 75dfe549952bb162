// Writes the seed inputs of the fuzz targets: well-formed banks of both
// kinds, with and without the closing word, and damaged variants; plans
// written as this program writes them and as a person might edit them,
// sound and broken; and plans with small banks whose rows are found the way
// of every rule.
//
//   fuzz_seeds OUT_DIR      writes OUT_DIR/TARGET/seed-* for every target
//
// Every input of a bank target starts with one control byte (bit 0: Programs
// or Setups; the other bits: what the target varies besides), then the file.
// An input of plan_text_fuzz is a plan's text; one of resolution_fuzz is
// described in resolution_input.h.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bank_builder.h"
#include "fingerprint.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "plan_file.h"
#include "resolution_input.h"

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

// Plans as text: written by the program, and edited by hand.
std::vector<std::pair<std::string, std::string>> PlanTexts() {
    plan::Plan written;
    written.banks = {"/plans/banks/FACTORY.PC3", "/home/me/Strings Vol 2.PC3", "/plans/a\\b\x01.PC3"};
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
    const char* const names[] = {"Grand Piano", " Lead ", "", "\xC9tude \\ Strings", "x"};
    for (std::size_t i = 0; i < 7; ++i) {
        plan::PlanRow row;
        row.blank = i == 2;
        row.bank = i % 3;
        row.position = i * 5;
        row.fingerprint = {0x81896358081a8f59ull * (i + 1), 0x75cc272b7554baa3ull ^ i};
        row.name = i < 5 ? names[i] : everyByte;
        written.rows.push_back(row);
    }
    plan::Plan setups = written;
    setups.kind = pc3::ObjectKind::Setups;
    const std::string text = plan::PlanText(written, "/plans/gig.vplan");
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return {
        {"written", text},
        {"setups", plan::PlanText(setups, "/plans/gig.vplan")},
        {"crlf-bom", "\xEF\xBB\xBF" + crlf},
        {"edited", "velmorin-plan 1\n# a note\n\nmode Programs\nblank\nbank ../up/B.PC3\n"
                   "1 1 0123456789ABCDEF0123456789abcdef Pad\\x20\nbank ./A.PC3\nbank /plans/./link//../A.PC3\n2 3 ffffffffffffffffffffffffffffffff\n"},
        {"empty-plan", "velmorin-plan 1\nmode Setups\n"},
        {"other-version", "velmorin-plan 2\nmode Programs\n"},
        {"bank-past-list", "velmorin-plan 1\nmode Programs\nbank A.PC3\n2 1 00000000000000000000000000000000 Pad\n"},
        {"broken-escape", "velmorin-plan 1\nmode Programs\nbank A.PC3\n1 1 00000000000000000000000000000000 \\q\n"},
    };
}

// Small banks and plans of them: a row of each status, a bank that cannot be
// read, and a plan with more banks than were made.
std::vector<std::pair<std::string, Bytes>> Resolutions() {
    const std::vector<std::vector<std::uint8_t>> banks = {{0, 1, 2, 3, 4, 1}, {5, 9, 13, 3}, {}};
    const Bytes file = resolution_input::BankOfAll(banks);
    pc3::PC3ObjectArray objects;
    pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, objects);
    const auto row = [&](std::size_t bank, std::size_t position, std::size_t object, const std::string& name) {
        plan::PlanRow planRow;
        planRow.blank = false;
        planRow.bank = bank;
        planRow.position = position;
        planRow.fingerprint = plan::FingerprintOf(objects[object]);
        planRow.name = name;
        return planRow;
    };
    plan::Plan plan;
    plan.banks = {"/plans/A.PC3", "/plans/B.PC3", "/plans/C.PC3", "/plans/D.PC3"};
    plan.rows = {row(0, 0, 0, "Lead"),     // same
                 row(0, 4, 1, "Pad"),      // moved, to the first of two equal objects
                 row(1, 1, 0, "Pad"),      // changed: found by name at its position
                 row(1, 3, 2, "Lead "),    // changed: found by name elsewhere
                 row(1, 0, 3, "Nothing"),  // missing
                 plan::PlanRow{},          // blank
                 row(2, 0, 0, "Lead"),     // missing: an empty bank
                 row(3, 0, 0, "Lead")};    // missing: a bank not made
    const std::string text = plan::PlanText(plan, "/plans/gig.vplan");
    return {
        {"every-status", resolution_input::Make(0, banks, text)},
        {"first-bank-unreadable", resolution_input::Make(1, banks, text)},
        {"no-banks", resolution_input::Make(0, {}, text)},
    };
}

bool WriteText(const std::string& folder, const std::string& name, const std::string& text) {
    return bank_builder::WriteBytes(folder + "/seed-" + name, Bytes(text.begin(), text.end()));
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
    const std::string planText = std::string(argv[1]) + "/plan_text_fuzz";
    const std::string resolution = std::string(argv[1]) + "/resolution_fuzz";
    for (const std::string& folder : {std::string(argv[1]), reader, roundtrip, planText, resolution})
        ::mkdir(folder.c_str(), 0755);
    bool ok = true;
    for (const auto& [name, file] : Banks()) {
        // The reader: Programs with the largest buffer, Setups with the smallest.
        ok = Write(reader, name + "-programs", 0xFE, file) && ok;
        ok = Write(reader, name + "-setups", 0x01, file) && ok;
        // The round trip: Programs with no blank, Setups with blanks everywhere.
        ok = Write(roundtrip, name + "-programs", 0x00, file) && ok;
        ok = Write(roundtrip, name + "-setups", 0xFF, file) && ok;
    }
    for (const auto& [name, text] : PlanTexts()) ok = WriteText(planText, name, text) && ok;
    for (const auto& [name, input] : Resolutions()) ok = bank_builder::WriteBytes(resolution + "/seed-" + name, input) && ok;
    if (!ok) std::fprintf(stderr, "fuzz_seeds: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
