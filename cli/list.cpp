// list: each Program (or Setup) of each bank, in file order.
#include "block_writer.h"
#include "commands.h"
#include "csv_field.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "read_report.h"
#include "stream_buffer.h"

namespace {

// Streams each bank once through the reader's buffer: one line is built
// while its record passes, and no object is kept.
int List(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::vector<std::string>& paths = line.parameters;
    const bool csv = line.Has("csv");
    const char separator = csv ? ',' : '\t';
    pc3::TypeSet wanted;
    wanted.set(pc3::TypeByteForMode(line.Has("setups") ? 1 : 0));

    BlockWriter lines(out);
    if (csv) lines.Add("position,number,name\n");
    std::string name;  // a CSV name is quoted whole, after its last piece
    int status = ExitSuccess;
    for (std::size_t bank = 0; bank < paths.size(); ++bank) {
        std::size_t position = 0;
        const pc3::PC3ReadReport report = pc3::ReadPC3Names(
            paths[bank], wanted,
            [&](const pc3::NamePiece& piece) {
                if (piece.first) {
                    lines.AddPosition(bank, position++, paths.size() > 1);
                    lines.Add(separator);
                    lines.AddNumber(piece.number);
                    lines.Add(separator);
                }
                if (!csv) {
                    lines.Add(piece.bytes);
                } else {
                    name.append(piece.bytes);
                    if (piece.last) lines.Add(CsvField(name));
                    if (piece.last) name.clear();
                }
                if (piece.last) lines.Add('\n');
            },
            StreamBufferSize);
        lines.Flush();
        if (!ReadingWorked(paths[bank], report, err)) status = ExitFailed;
    }
    return status;
}

}  // namespace

const Command ListCommand{
    "list",
    "prints each Program (or Setup) of each BANK in file order: its\n"
    "position from 1, a tab, its stored number, a tab, its name. With\n"
    "several BANKs a position is B:P, B the bank's place among them\n"
    "from 1 (2:7 is the 7th of the second BANK). --csv prints the same\n"
    "as CSV with the header line position,number,name.\n",
    {{"setups", nullptr, nullptr}, {"csv", nullptr, nullptr}},
    {{"BANK", true}},
    false,
    List,
};
