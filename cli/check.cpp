// check: the magic, the records of each type, and any damage.
#include <cstdint>

#include "banks.h"
#include "commands.h"
#include "messages.h"
#include "object_kind.h"
#include "plan_text.h"
#include "record_scan.h"
#include "read_report.h"

namespace cli {

namespace {

// A byte as two upper-case hex digits.
std::string Hex(unsigned char byte) {
    static const char digits[] = "0123456789ABCDEF";
    // The high four bits pick the first digit and the low four the second: 79 is 4 * 16 + 15, so
    // it gives "4F".
    return {digits[byte >> 4], digits[byte & 15]};
}

// Streams the file once, looking at the name of every Program and Setup.
int Check(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string path = InputPath(line.parameters[0]);
    const std::string shown = plan::ShownPath(path);
    pc3::TypeSet named;
    named.set(pc3::TypeByte(pc3::ObjectKind::Programs)).set(pc3::TypeByte(pc3::ObjectKind::Setups));
    // The names are read but not kept: the callback does nothing, and only the report is used.
    const pc3::PC3ReadReport report = pc3::ReadPC3NamesWith(path, named, [](const pc3::NamePiece&) {}, pc3::PassingBufferSize);
    if (report.failure) {
        PrintFailure(err, *report.failure);
        return ExitFailed;
    }

    out << shown << ": magic";
    // Taking each byte as unsigned char keeps those from 128 up positive, as the digit lookup in
    // Hex needs.
    for (unsigned char byte : report.magic) out << ' ' << Hex(byte);
    out << (report.magic == "COOL" ? " (COOL)\n" : " (not COOL)\n");
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int type = 0; type < 256; ++type) {
        const std::uint64_t records = report.recordsByType[static_cast<std::size_t>(type)];
        if (records == 0) continue;
        out << shown << ": type " << Hex(static_cast<unsigned char>(type));
        for (const pc3::ObjectKind kind : {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups})
            if (type == pc3::TypeByte(kind)) out << " (" << pc3::KindName(kind) << ")";
        out << ": " << session::CountWords(records, "record", "records") << "\n";
    }
    // Damage is part of the answer here, so it goes to `out`, while a file that can't be read was
    // reported on `err` above.
    for (const pc3::ReadProblem& problem : report.problems) PrintProblem(out, path, problem, "damaged ");
    if (report.problems.empty()) out << shown << ": sound\n";
    // Only the listed problems decide the status; the magic is not compared again here.
    return report.problems.empty() ? ExitSuccess : ExitFailed;
}

}  // namespace

const Command CheckCommand{
    "check",
    "reports the magic, the records of each type, and any damage;\n"
    "exits with 1 when BANK is damaged.\n",
    {},
    {{"BANK", false}},
    false,
    Check,
};

}  // namespace cli
