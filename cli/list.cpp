// list: each Program (or Setup) of each bank, in file order.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "banks.h"
#include "block_writer.h"
#include "commands.h"
#include "contents.h"
#include "name_text.h"
#include "pc3_format.h"
#include "record_scan.h"
#include "read_report.h"

namespace cli {

namespace {

// The position of the next line as list prints it ("7", or "2:7" with
// several banks), counted up in its decimal digits: cheaper than writing
// the number anew on each of 100,000 lines, and copied whole in one move.
class PositionText {
public:
    // Bytes CopyTo writes: a bank's number, ":" and a position, each of up
    // to 20 digits, and what follows them in the buffer.
    static constexpr std::size_t Room = 48;

    PositionText(std::size_t bank, bool severalBanks) {
        if (severalBanks) {
            const std::to_chars_result bankEnd = std::to_chars(text_, text_ + 20, bank + 1);
            size_ = static_cast<std::size_t>(bankEnd.ptr - text_);
            text_[size_++] = ':';
        }
        digitsBegin_ = size_;
        text_[size_++] = '1';
    }
    // Writes the text at `at`, which has Room bytes of room, and returns its end.
    char* CopyTo(char* at) const {
        std::memcpy(at, text_, Room);
        return at + size_;
    }
    void Next() {
        std::size_t digit = size_;
        while (digit > digitsBegin_ && text_[digit - 1] == '9') text_[--digit] = '0';
        if (digit > digitsBegin_) {
            ++text_[digit - 1];
            return;
        }
        // 9 to 10, 99 to 100, ...: one digit more.
        std::memmove(text_ + digitsBegin_ + 1, text_ + digitsBegin_, size_ - digitsBegin_);
        text_[digitsBegin_] = '1';
        ++size_;
    }

private:
    char text_[Room] = {};
    std::size_t size_ = 0;
    std::size_t digitsBegin_ = 0;  // where the position's digits begin
};

// The text of the numbers 0 to 999, what nearly every stored number is:
// copied in one move, where writing the digits costs some thirty
// instructions a line.
struct SmallNumberText {
    char digits[3] = {};
    std::uint8_t size = 0;
};
constexpr std::size_t SmallNumbers = 1000;

constexpr std::array<SmallNumberText, SmallNumbers> MakeSmallNumberTexts() {
    std::array<SmallNumberText, SmallNumbers> texts{};
    for (std::size_t number = 0; number < SmallNumbers; ++number) {
        SmallNumberText& text = texts[number];
        if (number >= 100) text.digits[text.size++] = static_cast<char>('0' + number / 100);
        if (number >= 10) text.digits[text.size++] = static_cast<char>('0' + number / 10 % 10);
        text.digits[text.size++] = static_cast<char>('0' + number % 10);
    }
    return texts;
}
constexpr std::array<SmallNumberText, SmallNumbers> SmallNumberTexts = MakeSmallNumberTexts();

// Writes a stored number at `at`, which has room for 11 bytes; returns its end.
char* WriteNumber(std::int32_t number, char* at) {
    if (number < 0 || static_cast<std::size_t>(number) >= SmallNumbers)
        return std::to_chars(at, at + 11, number).ptr;
    const SmallNumberText& text = SmallNumberTexts[static_cast<std::size_t>(number)];
    std::memcpy(at, &text, sizeof text);  // the size byte lands past the digits, in the room
    return at + text.size;
}

// The most a line holds before its name: its kind and a separator, the
// position's room, a separator, a 32-bit number with its sign, a separator.
constexpr std::size_t LineHeadRoom = 16 + PositionText::Room + 1 + 11 + 1;

// The contents list page of the banks as they are: their objects in file
// order, numbered on from the first bank's first.
// With `both`, the Programs and the Setups, each under its heading.
int ListPage(const std::vector<std::string>& paths, pc3::ObjectKind kind, bool both, std::ostream& out,
             std::ostream& err) {
    session::SourceBanks programs(pc3::ObjectKind::Programs), setups(pc3::ObjectKind::Setups);
    session::SourceBanks& banks = kind == pc3::ObjectKind::Setups ? setups : programs;
    if (const platform::MaybeFailure failure =
            both ? LoadBanksOfBothKinds(programs, setups, paths, err) : LoadBanks(banks, paths, err)) {
        PrintFailure(err, *failure);
        return ExitFailed;
    }
    std::vector<plan::ContentsList> lists;
    for (const session::SourceBanks* listed : both ? std::vector<const session::SourceBanks*>{&programs, &setups}
                                                   : std::vector<const session::SourceBanks*>{&banks}) {
        lists.push_back(session::BanksContents(*listed));
        lists.back().heading = pc3::KindName(listed->Kind());
    }
    out << plan::ContentsText(lists, plan::ContentsFormat::Html);
    return ExitSuccess;
}

// Streams each bank once through the reader's buffer: one line is built
// while its record passes, and no object is kept.
int List(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::optional<std::vector<std::string>> opened = WithFoldersOpened(InputPaths(line.parameters), err);
    if (!opened) return ExitFailed;
    const std::vector<std::string>& paths = *opened;
    if (line.Has("html")) {
        if (line.Has("csv")) {
            err << Program << ": --csv and --html exclude each other\n";
            return ExitUsage;
        }
        return ListPage(paths, KindOf(line), line.Has("both"), out, err);
    }
    const bool csv = line.Has("csv");
    const NameForm form = NameFormOf(line);
    const char separator = csv ? ',' : '\t';
    // With --both, each line begins with its kind, and each kind counts its
    // own positions, as export's items name them.
    const bool both = line.Has("both");
    pc3::TypeSet wanted;
    wanted.set(pc3::TypeByte(KindOf(line)));
    if (both) wanted.set(pc3::ProgramObjectType).set(pc3::SetupObjectType);

    BlockWriter lines(out);
    if (csv) lines.Add(both ? "kind,position,number,name\n" : "position,number,name\n");
    std::string name;  // a CSV name is quoted whole, after its last piece
    int status = ExitSuccess;
    for (std::size_t bank = 0; bank < paths.size(); ++bank) {
        PositionText programPosition(bank, paths.size() > 1);
        PositionText setupPosition(bank, paths.size() > 1);
        const pc3::PC3ReadReport report = pc3::ReadPC3NamesWith(
            paths[bank], wanted,
            [&](const pc3::NamePiece& piece) {
                // The head of a line at `at`, LineHeadRoom bytes at most: what
                // precedes the name, with its separators.
                const auto writeHead = [&](char* at) {
                    const bool setup = piece.type == pc3::SetupObjectType;
                    if (both) {
                        const std::string_view kind =
                            pc3::KindName(setup ? pc3::ObjectKind::Setups : pc3::ObjectKind::Programs);
                        at = std::copy(kind.begin(), kind.end(), at);
                        *at++ = separator;
                    }
                    PositionText& position = setup ? setupPosition : programPosition;
                    at = position.CopyTo(at);
                    *at++ = separator;
                    at = WriteNumber(piece.number, at);
                    *at++ = separator;
                    position.Next();
                    return at;
                };
                if (!csv && piece.bytes.size() <= LongName) {  // nearly every line: room for all of it at once
                    char* at = lines.Room(LineHeadRoom + NameTextRoom(piece.bytes.size()) + 1);
                    if (piece.first) at = writeHead(at);
                    at = WriteNameText(piece.bytes, form, at);  // each byte on its own: piece by piece as a whole
                    if (piece.last) *at++ = '\n';
                    return lines.Used(at);
                }
                if (piece.first) lines.Used(writeHead(lines.Room(LineHeadRoom)));
                if (!csv) {
                    AddName(lines, piece.bytes, form);
                } else {
                    name.append(piece.bytes);
                    if (piece.last) lines.Add(CsvName(name, form));
                    if (piece.last) name.clear();
                }
                if (piece.last) lines.Add('\n');
            },
            pc3::PassingBufferSize);
        lines.Flush();
        if (const platform::MaybeFailure failure = CheckReading(paths[bank], report, err)) {
            PrintFailure(err, *failure);
            status = ExitFailed;
        }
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
    "as CSV with the header line position,number,name. --html prints\n"
    "the contents list page to print: each object's running number,\n"
    "name, bank (with several BANKs) and stored number. --both lists\n"
    "the Programs and the Setups, each line with its kind (Programs or\n"
    "Setups) first and each kind's positions counted on their own; the\n"
    "page shows each kind under its heading. A BANK may be a FOLDER:\n"
    "its PC3 files and those of its subfolders, in name order.\n",
    {{"setups", nullptr, nullptr},
     {"both", nullptr, nullptr, "setups"},
     {"csv", nullptr, nullptr},
     {"html", nullptr, nullptr},
     RawNamesOption},
    {{"BANK", true}},
    false,
    List,
};

}  // namespace cli
