#include "velmorin_cli.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include <wx/cmdline.h>
#include <wx/msgout.h>

#include "destination_order.h"
#include "bank_diff.h"
#include "file_system.h"
#include "item_list.h"
#include "path_text.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"

namespace {

const char* const Program = "velmorin-cli";

const char* const Synopsis =
    "usage: velmorin-cli list [--setups] BANK\n"
    "       velmorin-cli export [--setups] [--sort] [--force] BANK OUT ITEM...\n"
    "       velmorin-cli check BANK\n"
    "       velmorin-cli diff [--setups] [--csv] OLD NEW\n"
    "       velmorin-cli --help | --version\n";

const char* const Details =
    "\n"
    "list    prints each Program (or Setup) of BANK in file order:\n"
    "        its position from 1, a tab, its stored number, a tab, its name.\n"
    "export  writes OUT with the ITEMs in the order given, numbered from 1:\n"
    "        ITEM is a position, a range A..B, all, or blank (an empty numbered\n"
    "        slot). --sort then sorts by name as Sort Alpha does. An existing\n"
    "        OUT is replaced only with --force; OUT may then be BANK itself.\n"
    "check   reports the magic, the records of each type, and any damage;\n"
    "        exits with 1 when BANK is damaged.\n"
    "diff    tells which object of OLD each Program (or Setup) of NEW is, by\n"
    "        their bytes from offset 8 on: one line per object of NEW with its\n"
    "        position and number, then the position and number in OLD (- - for\n"
    "        none), then the name; then a line for each object of OLD left over.\n"
    "        --csv prints CSV with a header line. Exits with 0 when NEW holds\n"
    "        the same objects in the same order with the same numbers, else 1.\n";

// wxCmdLineParser reports through wxMessageOutput; send that to our stream.
class StreamOutput : public wxMessageOutput {
public:
    explicit StreamOutput(std::ostream& stream) : stream_(stream) {}
    void Output(const wxString& text) override {
        wxString line = text;
        line.Trim();
        stream_ << Program << ": " << line.utf8_string() << "\n";
    }

private:
    std::ostream& stream_;
};

// A byte as two upper-case hex digits.
std::string Hex(unsigned char byte) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[byte >> 4], digits[byte & 15]};
}

struct Bank {
    std::string path;
    PC3ObjectArray objects;
    pc3::PC3ReadReport report;
};

void PrintProblem(std::ostream& err, const std::string& path, const pc3::ReadProblem& problem, const char* prefix) {
    err << Program << ": " << path << ": " << prefix << "at offset " << problem.offset << ": "
        << pc3::DescribeCause(problem.cause) << "\n";
}

// False, after saying why, when the file could not be read at all. Damage
// is a warning: what was read before it is used.
bool ReadingWorked(const std::string& path, const pc3::PC3ReadReport& report, std::ostream& err) {
    if (!report.opened) {
        err << Program << ": " << path << ": " << report.openError << "\n";
        return false;
    }
    for (const pc3::ReadProblem& problem : report.problems) {
        if (problem.cause == pc3::ReadProblemCause::NotPC3) {
            err << Program << ": " << path << ": " << pc3::DescribeCause(problem.cause) << "\n";
            return false;
        }
        PrintProblem(err, path, problem, "warning: ");
    }
    return true;
}

// Reads the bank; false, after saying why, when it cannot be read at all.
bool LoadBank(Bank& bank, int mode, std::ostream& err) {
    bank.report = pc3::ReadPC3File(bank.path, pc3::TypeByteForMode(mode), bank.objects);
    return ReadingWorked(bank.path, bank.report, err);
}

int List(const wxCmdLineParser& parser, std::ostream& out, std::ostream& err) {
    Bank bank{PathBytes(parser.GetParam(0)), {}, {}};
    if (!LoadBank(bank, parser.Found("setups") ? 1 : 0, err)) return ExitFailed;
    // Lines are gathered into one buffer and written a block at a time: a
    // bank of 100,000 objects costs a few writes, not 100,000 of them.
    constexpr std::size_t Block = std::size_t{1} << 16;
    std::string lines;
    lines.reserve(Block + 64);
    char number[24];
    for (std::size_t i = 0; i < bank.objects.GetCount(); ++i) {
        const PC3Object& object = bank.objects[i];
        lines.append(number, std::to_chars(number, number + sizeof number, i + 1).ptr);
        lines += '\t';
        lines.append(number, std::to_chars(number, number + sizeof number, object.number).ptr);
        lines += '\t';
        lines.append(object.name);
        lines += '\n';
        if (lines.size() >= Block) {
            out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            lines.clear();
        }
    }
    out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    return ExitSuccess;
}

int Export(const wxCmdLineParser& parser, std::ostream& err) {
    const int mode = parser.Found("setups") ? 1 : 0;
    Bank bank{PathBytes(parser.GetParam(0)), {}, {}};
    const std::string out = PathBytes(parser.GetParam(1));

    std::vector<Item> items;
    for (std::size_t i = 2; i < parser.GetParamCount(); ++i) {
        const std::string word = PathBytes(parser.GetParam(i));
        const auto item = ParseItem(word);
        if (!item) {
            err << Program << ": item '" << word << "': not a position, a range A..B, all or blank\n";
            return ExitUsage;
        }
        items.push_back(*item);
    }

    if (!parser.Found("force") && platform::files::Exists(out)) {
        err << Program << ": " << out << ": exists already; use --force to replace it\n";
        return ExitFailed;
    }
    if (!LoadBank(bank, mode, err)) return ExitFailed;

    const std::size_t count = bank.objects.GetCount();
    SlotOrder order;
    for (const Item& item : items) {
        if (item.kind == Item::All) {
            order.CopyAll(static_cast<std::int32_t>(count), NoRow);
        } else if (item.kind == Item::Blank) {
            order.InsertBlank(NoRow);
        } else if (item.last > count) {
            err << Program << ": item " << item.last << ": position out of range: " << bank.path << " has " << count
                << (mode == 0 ? " Programs" : " Setups") << "\n";
            return ExitFailed;
        } else {
            std::vector<std::int32_t> sources;
            for (std::size_t position = item.first; position <= item.last; ++position)
                sources.push_back(static_cast<std::int32_t>(position - 1));
            order.Copy(sources, NoRow);
        }
    }
    if (parser.Found("sort")) order.SortAlpha(NoRow, bank.objects);

    const pc3::ExportResult result =
        pc3::WritePC3File(out, pc3::TypeByteForMode(mode), order.Entries(), bank.objects, 1);
    if (result.status != pc3::ExportStatus::Ok) {
        err << Program << ": " << out << ": " << result.reason << "\n";
        return ExitFailed;
    }
    return ExitSuccess;
}

int Check(const wxCmdLineParser& parser, std::ostream& out, std::ostream& err) {
    const std::string path = PathBytes(parser.GetParam(0));
    // Each pass looks inside the records of its own kind; together they
    // look inside every Program and every Setup.
    PC3ObjectArray programs, setups;
    const pc3::PC3ReadReport report = pc3::ReadPC3File(path, pc3::ProgramObjectType, programs);
    if (!report.opened) {
        err << Program << ": " << path << ": " << report.openError << "\n";
        return ExitFailed;
    }
    programs.Clear();
    const pc3::PC3ReadReport setupReport = pc3::ReadPC3File(path, pc3::SetupObjectType, setups);
    setups.Clear();

    std::vector<pc3::ReadProblem> problems = report.problems;
    for (const pc3::ReadProblem& problem : setupReport.problems)
        if (problem.cause == pc3::ReadProblemCause::NameUnterminated) problems.push_back(problem);
    std::stable_sort(problems.begin(), problems.end(),
                     [](const pc3::ReadProblem& a, const pc3::ReadProblem& b) { return a.offset < b.offset; });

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
        out << ": " << records << " records\n";
    }
    for (const pc3::ReadProblem& problem : problems) PrintProblem(out, path, problem, "damaged ");
    if (problems.empty()) out << path << ": sound\n";
    return problems.empty() ? ExitSuccess : ExitFailed;
}

int Diff(const wxCmdLineParser& parser, std::ostream& out, std::ostream& err) {
    const int mode = parser.Found("setups") ? 1 : 0;
    Bank oldBank{PathBytes(parser.GetParam(0)), {}, {}};
    const std::string newPath = PathBytes(parser.GetParam(1));
    // Exit status 1 says that the banks differ, so a file that cannot be
    // read at all is a usage error here.
    if (!LoadBank(oldBank, mode, err)) return ExitUsage;

    PC3ObjectArray newObjects;
    const pc3::PC3ReadReport newReport = pc3::ReadPC3File(newPath, pc3::TypeByteForMode(mode), newObjects);
    if (!ReadingWorked(newPath, newReport, err)) return ExitUsage;
    ObjectMatcher matcher(oldBank.objects);
    std::vector<DiffLine> lines;
    for (std::size_t i = 0; i < newObjects.GetCount(); ++i) lines.push_back({i, matcher.Take(newObjects[i])});
    const std::vector<DiffLine> leftOver = matcher.LeftOver();
    lines.insert(lines.end(), leftOver.begin(), leftOver.end());

    PrintDiff(out, lines, oldBank.objects, newObjects, parser.Found("csv"));
    return Unchanged(lines, oldBank.objects, newObjects) ? ExitSuccess : ExitFailed;
}

void Describe(wxCmdLineParser& parser, const std::string& command) {
    parser.SetSwitchChars(wxT("-"));
    parser.AddLongSwitch(wxT("help"), wxT("show this help"), wxCMD_LINE_OPTION_HELP);
    if (command == "list" || command == "export" || command == "diff")
        parser.AddLongSwitch(wxT("setups"), wxT("work on the Setups"));
    if (command == "diff") {
        parser.AddLongSwitch(wxT("csv"), wxT("print CSV"));
        parser.AddParam(wxT("OLD"));
        parser.AddParam(wxT("NEW"));
        return;
    }
    if (command == "export") {
        parser.AddLongSwitch(wxT("sort"), wxT("sort by name"));
        parser.AddLongSwitch(wxT("force"), wxT("replace an existing OUT"));
    }
    parser.AddParam(wxT("BANK"));
    if (command == "export") {
        parser.AddParam(wxT("OUT"));
        parser.AddParam(wxT("ITEM"), wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_MULTIPLE);
    }
}

}  // namespace

int RunVelmorinCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const std::string command = arguments.empty() ? "" : arguments[0];
    if (command == "--help" || command == "-h") {
        out << Synopsis << Details;
        return ExitSuccess;
    }
    if (command == "--version") {
        out << Program << " " << VELMORIN_VERSION << "\n";
        return ExitSuccess;
    }
    if (command != "list" && command != "export" && command != "check" && command != "diff") {
        if (!command.empty()) err << Program << ": unknown command '" << command << "'\n";
        err << Synopsis;
        return ExitUsage;
    }

    std::vector<wxString> words;
    for (std::size_t i = 1; i < arguments.size(); ++i) words.push_back(PathText(arguments[i]));
    std::vector<const wxChar*> argv{wxT("velmorin-cli")};
    for (const wxString& word : words) argv.push_back(word.wc_str());
    argv.push_back(nullptr);

    wxCmdLineParser parser(static_cast<int>(words.size() + 1), const_cast<wxChar**>(argv.data()));
    Describe(parser, command);
    StreamOutput messages(err);
    wxMessageOutput* previous = wxMessageOutput::Set(&messages);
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
    if (command == "diff") return Diff(parser, out, err);
    return Check(parser, out, err);
}
