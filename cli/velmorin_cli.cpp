/*
 * Runs one command on PC3 banks and gives back an exit status. RunVelmorinCli checks the command
 * word, has Describe declare that command's options to a wxCmdLineParser, and passes the parsed
 * line to the command's function. List and Check stream a file through ReadPC3Names and keep no
 * objects; Export, Dupes and Diff load objects into arrays and work with indexes into them.
 * Results go to `out` and messages to `err`, except that Check prints damage as part of its
 * result.
 */
#include "velmorin_cli.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include <wx/cmdline.h>
#include <wx/msgout.h>

#include "destination_order.h"
#include "bank_diff.h"
#include "csv_field.h"
#include "file_system.h"
#include "item_list.h"
#include "object_identity.h"
#include "path_text.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"
#include "target_losses.h"

namespace {

const char* const Program = "velmorin-cli";

const char* const Synopsis =
    "usage: velmorin-cli list [--setups] [--csv] BANK...\n"
    "       velmorin-cli export [--setups] [--sort] [--force [--drop-others]] [--also BANK]... BANK OUT ITEM...\n"
    "       velmorin-cli dupes [--setups] BANK...\n"
    "       velmorin-cli check BANK\n"
    "       velmorin-cli diff [--setups] [--csv] OLD NEW\n"
    "       velmorin-cli --help | --version\n";

const char* const Details =
    "\n"
    "list    prints each Program (or Setup) of each BANK in file order: its\n"
    "        position from 1, a tab, its stored number, a tab, its name. With\n"
    "        several BANKs a position is B:P, B the bank's place among them\n"
    "        from 1 (2:7 is the 7th of the second BANK). --csv prints the same\n"
    "        as CSV with the header line position,number,name.\n"
    "export  writes OUT with the ITEMs in the order given, numbered from 1:\n"
    "        ITEM is a position P, a range A..C, all, or blank (an empty\n"
    "        numbered slot); B:P, B:A..C and B:all take them from bank B.\n"
    "        BANK is bank 1; each --also BANK adds the next bank (2, 3, ...);\n"
    "        an ITEM without B: is of bank 1. --sort then sorts by name as\n"
    "        Sort Alpha does. An existing OUT is replaced only with --force,\n"
    "        and only when the export writes everything it holds: records of\n"
    "        another kind, and objects equal from byte 8 on to none written,\n"
    "        are lost unless --drop-others is given too.\n"
    "dupes   prints each object equal from byte 8 on to one before it (in an\n"
    "        earlier BANK, or earlier in the same): its position, its stored\n"
    "        number, its name and the position of the first object equal to\n"
    "        it, separated by tabs; positions as list prints them. Exits with\n"
    "        0 when there is no duplicate, 1 when there is one.\n"
    "check   reports the magic, the records of each type, and any damage;\n"
    "        exits with 1 when BANK is damaged.\n"
    "diff    tells which object of OLD each Program (or Setup) of NEW is, by\n"
    "        their bytes from offset 8 on: one line per object of NEW with its\n"
    "        position and number, then the position and number in OLD (- - for\n"
    "        none), then the name; then a line for each object of OLD left over.\n"
    "        --csv prints CSV with a header line. Exits with 0 when NEW holds\n"
    "        the same objects in the same order with the same numbers, else 1.\n"
    "\n"
    "A damaged BANK gets a warning and what could be read of it is used.\n"
    "Exit status: 0 done, 1 failed (or: banks differ, duplicates found, damage\n"
    "found), 2 wrong usage (dupes and diff: also a BANK that cannot be read).\n";

// wxCmdLineParser reports through wxMessageOutput; send that to our stream.
class StreamOutput : public wxMessageOutput {
public:
    explicit StreamOutput(std::ostream& stream) : stream_(stream) {}
    void Output(const wxString& text) override {
        wxString line = text;
        // Trim drops white space at the right end, line ends included, so the line end added below
        // is the only one closing the message.
        line.Trim();
        stream_ << Program << ": " << line.utf8_string() << "\n";
    }

private:
    std::ostream& stream_;
};

// A byte as two upper-case hex digits.
std::string Hex(unsigned char byte) {
    static const char digits[] = "0123456789ABCDEF";
    // The high four bits pick the first digit and the low four the second: 0x8A gives digits[8]
    // and digits[10], "8A".
    return {digits[byte >> 4], digits[byte & 15]};
}

void PrintProblem(std::ostream& err, const std::string& path, const pc3::ReadProblem& problem, const char* prefix) {
    err << Program << ": " << path << ": " << prefix << "at offset " << problem.offset << ": "
        << pc3::DescribeCause(problem.cause) << "\n";
}

void PrintFailure(std::ostream& err, const platform::Failure& failure) {
    err << Program << ": " << failure.path << ": " << platform::Describe(failure) << "\n";
}

// False, after saying why, when the file could not be opened or read. Damage
// is a warning: what was read before it is used.
bool ReadingWorked(const std::string& path, const pc3::PC3ReadReport& report, std::ostream& err) {
    if (report.failure) {
        PrintFailure(err, *report.failure);
        return false;
    }
    // Problems are told in the order of the report. NotPC3 stops with false; the others leave the
    // result true, so callers go on with a bank that is only damaged.
    for (const pc3::ReadProblem& problem : report.problems) {
        if (problem.cause == pc3::ReadProblemCause::NotPC3) {
            err << Program << ": " << path << ": " << pc3::DescribeCause(problem.cause) << "\n";
            return false;
        }
        PrintProblem(err, path, problem, "warning: ");
    }
    return true;
}

std::vector<std::string> Params(const wxCmdLineParser& parser, std::size_t from = 0) {
    std::vector<std::string> words;
    for (std::size_t i = from; i < parser.GetParamCount(); ++i) words.push_back(PathBytes(parser.GetParam(i)));
    return words;
}

// The objects of the chosen kind of several banks, one after another in
// one array, and where each bank's objects begin.
struct Banks {
    std::vector<std::string> paths;
    // Banks of 5 and 3 objects give {0, 5, 8}: the second bank has objects 5 to 7. The total at
    // the end lets Count and the loops use starts[bank + 1] for the last bank too.
    std::vector<std::size_t> starts;  // one per bank, and the total at the end
    PC3ObjectArray objects;

    std::size_t Count(std::size_t bank) const { return starts[bank + 1] - starts[bank]; }
};

// Reads every bank; false, after saying why, when one cannot be read at all.
bool LoadBanks(Banks& banks, int mode, std::ostream& err) {
    // `paths` must be filled before the call. The banks share one array, so the count after
    // reading one is where the next begins. After a false result `starts` lacks entries, and Count
    // must not be used.
    banks.starts = {0};
    for (const std::string& path : banks.paths) {
        const pc3::PC3ReadReport report = pc3::ReadPC3File(path, pc3::TypeByteForMode(mode), banks.objects);
        if (!ReadingWorked(path, report, err)) return false;
        banks.starts.push_back(banks.objects.GetCount());
    }
    return true;
}

const char* KindName(int mode) { return mode == 0 ? "Programs" : "Setups"; }

// Text gathered and written to a stream a block at a time: a bank of
// 100,000 objects costs a few writes, not 100,000 of them.
class BlockWriter {
public:
    explicit BlockWriter(std::ostream& out) : out_(out) { text_.reserve(Block + 256); }
    ~BlockWriter() { Flush(); }
    // A copy would hold the same unwritten text, and both destructors would write it.
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    void Add(std::string_view bytes) {
        // Only this overload looks at the size. Single characters and numbers gather until the
        // next string is added or Flush is called.
        text_.append(bytes);
        if (text_.size() >= Block) Flush();
    }
    void Add(char c) { text_ += c; }
    template <typename Number>
    void AddNumber(Number number) {
        // 24 characters hold any 64-bit integer, which needs at most 20 with its sign. to_chars
        // writes no zero byte, so the returned end pointer bounds the append.
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    // A position as list prints it: P with one bank, B:P with several.
    void AddPosition(std::size_t bank, std::size_t position, bool severalBanks) {
        if (severalBanks) {
            AddNumber(bank + 1);
            Add(':');
        }
        AddNumber(position + 1);
    }
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        out_.flush();
        text_.clear();
    }

private:
    static constexpr std::size_t Block = std::size_t{1} << 16;
    std::ostream& out_;
    std::string text_;
};

// Streams each bank once through the reader's buffer: one line is built
// while its record passes, and no object is kept.
int List(const wxCmdLineParser& parser, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> paths = Params(parser);
    const bool csv = parser.Found("csv");
    const char separator = csv ? ',' : '\t';
    pc3::TypeSet wanted;
    wanted.set(pc3::TypeByteForMode(parser.Found("setups") ? 1 : 0));

    BlockWriter lines(out);
    if (csv) lines.Add("position,number,name\n");
    std::string name;  // a CSV name is quoted whole
    int status = ExitSuccess;
    for (std::size_t bank = 0; bank < paths.size(); ++bank) {
        std::size_t position = 0;
        const pc3::PC3ReadReport report = pc3::ReadPC3Names(paths[bank], wanted, [&](const pc3::NamePiece& piece) {
            // A name can arrive in several pieces, and the first one starts the line. `position`
            // counts from 0 in each bank; AddPosition adds the 1.
            if (piece.first) {
                lines.AddPosition(bank, position++, paths.size() > 1);
                lines.Add(separator);
                lines.AddNumber(piece.number);
                lines.Add(separator);
            }
            // Plain names go out piece by piece. CSV needs the whole name before it can be quoted,
            // so pieces collect in `name` until the last one, and it is emptied for the next
            // record.
            if (!csv) {
                lines.Add(piece.bytes);
            } else {
                name.append(piece.bytes);
                if (piece.last) lines.Add(CsvField(name));
                if (piece.last) name.clear();
            }
            if (piece.last) lines.Add('\n');
        }, StreamBufferSize);
        // Written out before the report is told, so a bank's warnings on `err` come after its
        // lines. An unreadable bank sets the status, but the banks after it are still listed.
        lines.Flush();
        if (!ReadingWorked(paths[bank], report, err)) status = ExitFailed;
    }
    return status;
}

// Bank 1, then the --also banks in the order given.
std::vector<std::string> ExportBanks(const wxCmdLineParser& parser) {
    std::vector<std::string> paths{PathBytes(parser.GetParam(0))};
    // Goes through the arguments one by one because --also may be repeated, and asking Found for
    // its value would yield a single one.
    for (const wxCmdLineArg& argument : parser.GetArguments())
        if (argument.GetKind() == wxCMD_LINE_OPTION && argument.GetLongName() == wxT("also"))
            paths.push_back(PathBytes(argument.GetStrVal()));
    return paths;
}

int Export(const wxCmdLineParser& parser, std::ostream& err) {
    const int mode = parser.Found("setups") ? 1 : 0;
    Banks banks;
    banks.paths = ExportBanks(parser);
    const std::string out = PathBytes(parser.GetParam(1));

    std::vector<Item> items;
    for (const std::string& word : Params(parser, 2)) {
        std::string error;
        const auto item = ParseItem(word, error);
        if (!item) {
            err << Program << ": " << error << "\n";
            return ExitUsage;
        }
        // Banks count from 1 in items: with one --also there are two, and 3:1 is refused here. The
        // indexing by bank further down relies on this upper limit.
        if (item->bank > banks.paths.size()) {
            err << Program << ": item '" << word << "': there is no bank " << item->bank << "\n";
            return ExitUsage;
        }
        items.push_back(*item);
    }

    // `exists` is asked once and used again below: getting past this test with it true means that
    // --force was given.
    const bool exists = platform::files::Exists(out);
    if (!parser.Found("force") && exists) {
        err << Program << ": " << out << ": exists already; use --force to replace it\n";
        return ExitFailed;
    }
    if (!LoadBanks(banks, mode, err)) return ExitFailed;

    SlotOrder order;
    for (const Item& item : items) {
        const std::size_t bank = item.bank - 1;
        const std::size_t count = banks.Count(bank);
        if (item.kind == Item::Blank) {
            order.InsertBlank(NoRow);
            continue;
        }
        // An item past its bank's end must stop here, or its index would run on into the next
        // bank's objects. `all` needs no test, as it takes its end from the count; for an empty
        // bank it becomes 1 to 0 and adds nothing.
        if (item.kind != Item::All && item.last > count) {
            err << Program << ": item " << item.last << ": position out of range: " << banks.paths[bank] << " has "
                << count << " " << KindName(mode) << "\n";
            return ExitFailed;
        }
        const std::size_t first = item.kind == Item::All ? 1 : item.first;
        const std::size_t last = item.kind == Item::All ? count : item.last;
        std::vector<std::int32_t> sources;
        // Positions in a bank become indexes into the joined array: with starts {0, 5, 8}, item
        // 2:1..3 gives 5 + 1 - 1 = 5, then 6 and 7.
        for (std::size_t position = first; position <= last; ++position)
            sources.push_back(static_cast<std::int32_t>(banks.starts[bank] + position - 1));
        order.Copy(sources, NoRow);
    }
    // Sorting waits until the items of all banks are placed, so they are sorted together and not
    // item by item.
    if (parser.Found("sort")) order.SortAlpha(NoRow, banks.objects);

    const std::uint8_t typeByte = pc3::TypeByteForMode(mode);
    // What would be lost depends on which objects the order holds, so this follows the placing of
    // the items. It must also precede the write, while OUT still has its old content.
    if (exists && !parser.Found("drop-others")) {
        const pc3::TargetLosses losses = pc3::FindTargetLosses(out, typeByte, order.Entries(), banks.objects);
        if (losses.Any()) {
            err << Program << ": " << out << ": holds " << pc3::DescribeLosses(losses)
                << " that this export does not write; use --drop-others to replace it anyway\n";
            return ExitFailed;
        }
    }

    if (const platform::MaybeFailure failure = pc3::WritePC3File(out, typeByte, order.Entries(), banks.objects, 1)) {
        PrintFailure(err, *failure);
        return ExitFailed;
    }
    return ExitSuccess;
}

int Dupes(const wxCmdLineParser& parser, std::ostream& out, std::ostream& err) {
    Banks banks;
    banks.paths = Params(parser);
    // Exit status 1 says that there are duplicates, so a file that cannot
    // be read at all is a usage error here.
    if (!LoadBanks(banks, parser.Found("setups") ? 1 : 0, err)) return ExitUsage;
    IdentityGroups groups;
    groups.Extend(banks.objects);

    const bool several = banks.paths.size() > 1;
    // Finds the last bank that starts at or before the object. With starts {0, 5, 8}, object 5
    // makes upper_bound stop at the 8, index 2, and less 1 that is bank 1. An empty bank shares
    // its start with the next one and is passed over.
    const auto bankOf = [&](std::size_t object) {
        return static_cast<std::size_t>(std::upper_bound(banks.starts.begin(), banks.starts.end(), object) -
                                        banks.starts.begin()) - 1;
    };
    BlockWriter lines(out);
    bool found = false;
    for (std::size_t bank = 0; bank < banks.paths.size(); ++bank) {
        for (std::size_t object = banks.starts[bank]; object < banks.starts[bank + 1]; ++object) {
            // An object that is the first of its own group has no equal before it, so it is not a
            // duplicate.
            const std::size_t first = groups.FirstOf(groups.GroupOf(object));
            if (first == object) continue;
            found = true;
            // With starts {0, 5, 8}, object 6 equal to object 2 prints as 2:2 here and 1:3 at the
            // end of the line.
            lines.AddPosition(bank, object - banks.starts[bank], several);
            lines.Add('\t');
            lines.AddNumber(banks.objects[object].number);
            lines.Add('\t');
            lines.Add(banks.objects[object].name);
            lines.Add('\t');
            const std::size_t firstBank = bankOf(first);
            lines.AddPosition(firstBank, first - banks.starts[firstBank], several);
            lines.Add('\n');
        }
    }
    return found ? ExitFailed : ExitSuccess;
}

// Streams the file once, looking at the name of every Program and Setup.
int Check(const wxCmdLineParser& parser, std::ostream& out, std::ostream& err) {
    const std::string path = PathBytes(parser.GetParam(0));
    pc3::TypeSet named;
    named.set(pc3::ProgramObjectType).set(pc3::SetupObjectType);
    // The callback drops the name pieces: what this command prints comes from the report, with its
    // magic, counts and problems.
    const pc3::PC3ReadReport report = pc3::ReadPC3Names(path, named, [](const pc3::NamePiece&) {}, StreamBufferSize);
    if (report.failure) {
        PrintFailure(err, *report.failure);
        return ExitFailed;
    }

    out << path << ": magic";
    for (unsigned char byte : report.magic) {
        out << ' ' << Hex(byte);
    }
    out << (report.magic == "COOL" ? " (COOL)\n" : " (not COOL)\n");
    for (int type = 0; type < 256; ++type) {
        const std::uint64_t records = report.recordsByType[static_cast<std::size_t>(type)];
        if (records == 0) continue;
        out << path << ": type " << Hex(static_cast<unsigned char>(type));
        if (type == pc3::ProgramObjectType) out << " (Programs)";
        if (type == pc3::SetupObjectType) out << " (Setups)";
        out << ": " << records << (records == 1 ? " record\n" : " records\n");
    }
    // Damage is this command's answer, so it goes to `out`. The status follows from the problems
    // alone; the comparison of the magic above has no part in it.
    for (const pc3::ReadProblem& problem : report.problems) PrintProblem(out, path, problem, "damaged ");
    if (report.problems.empty()) out << path << ": sound\n";
    return report.problems.empty() ? ExitSuccess : ExitFailed;
}

int Diff(const wxCmdLineParser& parser, std::ostream& out, std::ostream& err) {
    const int mode = parser.Found("setups") ? 1 : 0;
    const std::string oldPath = PathBytes(parser.GetParam(0));
    const std::string newPath = PathBytes(parser.GetParam(1));
    // Exit status 1 says that the banks differ, so a file that cannot be
    // read at all is a usage error here.
    PC3ObjectArray oldObjects, newObjects;
    if (!ReadingWorked(oldPath, pc3::ReadPC3File(oldPath, pc3::TypeByteForMode(mode), oldObjects), err))
        return ExitUsage;
    if (!ReadingWorked(newPath, pc3::ReadPC3File(newPath, pc3::TypeByteForMode(mode), newObjects), err))
        return ExitUsage;
    // The printed lines and the exit status both come from this one matching, so they agree with
    // each other.
    const std::vector<DiffLine> lines = MatchObjects(oldObjects, newObjects);
    PrintDiff(out, lines, oldObjects, newObjects, parser.Found("csv"));
    return Unchanged(lines, oldObjects, newObjects) ? ExitSuccess : ExitFailed;
}

// The commands rely on the order of the AddParam calls: OLD and NEW are parameters 0 and 1, BANK
// and OUT likewise, with the items from 2 on. A switch must be declared here before a command may
// ask Found about it.
void Describe(wxCmdLineParser& parser, const std::string& command) {
    // Only a dash starts an option. On Windows wxWidgets also accepts a slash by default, and a
    // path beginning with one would be taken for an option.
    parser.SetSwitchChars(wxT("-"));
    parser.AddLongSwitch(wxT("help"), wxT("show this help"), wxCMD_LINE_OPTION_HELP);
    if (command != "check") parser.AddLongSwitch(wxT("setups"), wxT("work on the Setups"));
    if (command == "list" || command == "diff") parser.AddLongSwitch(wxT("csv"), wxT("print CSV"));
    if (command == "diff") {
        parser.AddParam(wxT("OLD"));
        parser.AddParam(wxT("NEW"));
        return;
    }
    if (command == "export") {
        parser.AddLongSwitch(wxT("sort"), wxT("sort by name"));
        parser.AddLongSwitch(wxT("force"), wxT("replace an existing OUT"));
        parser.AddLongSwitch(wxT("drop-others"), wxT("with --force: replace OUT even when it holds more"));
        parser.AddLongOption(wxT("also"), wxT("another bank"), wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_MULTIPLE);
        parser.AddParam(wxT("BANK"));
        parser.AddParam(wxT("OUT"));
        parser.AddParam(wxT("ITEM"), wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_MULTIPLE);
        return;
    }
    // check takes exactly one BANK; list and dupes take one or more.
    parser.AddParam(wxT("BANK"), wxCMD_LINE_VAL_STRING, command == "check" ? 0 : wxCMD_LINE_PARAM_MULTIPLE);
}

}  // namespace

int RunVelmorinCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // No arguments give an empty command, which is refused below with the synopsis but without the
    // "unknown command" line.
    const std::string command = arguments.empty() ? "" : arguments[0];
    if (command == "--help" || command == "-h") {
        out << Synopsis << Details;
        return ExitSuccess;
    }
    if (command == "--version") {
        out << Program << " " << VELMORIN_VERSION << "\n";
        return ExitSuccess;
    }
    if (command != "list" && command != "export" && command != "dupes" && command != "check" && command != "diff") {
        if (!command.empty()) err << Program << ": unknown command '" << command << "'\n";
        err << Synopsis;
        return ExitUsage;
    }

    std::vector<wxString> words;
    // Starting at 1 skips the command word and keeps arguments[i - 1] in range. The word after
    // --also is a bank's path, so it may look like a negative item.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // "-1" is a wrong item, not an option: say so before the parser
        // reads it as one.
        if (command == "export" && LooksLikeNegativeItem(arguments[i]) && arguments[i - 1] != "--also") {
            std::string error;
            // Called for its message only; the returned item is dropped.
            ParseItem(arguments[i], error);
            err << Program << ": " << error << "\n";
            return ExitUsage;
        }
        words.push_back(PathText(arguments[i]));
    }
    // These pointers lead into the strings of `words`, which is complete by now: adding to it
    // later could move them.
    std::vector<const wxChar*> argv{wxT("velmorin-cli")};
    for (const wxString& word : words) argv.push_back(word.wc_str());
    argv.push_back(nullptr);

    // The count includes the program's name but not the closing null: `list --csv A` leaves 2
    // words, so it is 3.
    wxCmdLineParser parser(static_cast<int>(words.size() + 1), const_cast<wxChar**>(argv.data()));
    Describe(parser, command);
    StreamOutput messages(err);
    // The message target is global to wxWidgets. It has to be put back after parsing, because
    // `messages` is a local and later output would reach a destroyed object.
    wxMessageOutput* previous = wxMessageOutput::Set(&messages);
    // Parse returns 0 for a good line, -1 when --help was met and a positive number for a syntax
    // error; false keeps it from printing its own usage text.
    const int parsed = parser.Parse(false);
    wxMessageOutput::Set(previous);
    if (parsed == -1) {
        out << Synopsis << Details;
        return ExitSuccess;
    }
    if (parsed != 0) {
        err << Synopsis;
        return ExitUsage;
    }

    if (command == "list") return List(parser, out, err);
    if (command == "export") return Export(parser, err);
    if (command == "dupes") return Dupes(parser, out, err);
    if (command == "diff") return Diff(parser, out, err);
    // The test of the command word above leaves only check for this last return.
    return Check(parser, out, err);
}
