/*
 * Converts a Plan to and from its text of one entry a line, and reads and writes that text as a
 * file. The text numbers banks and positions from 1 while PlanRow counts from 0, so writing adds
 * one and reading takes it off. Reading checks the first line, gathers rows under the mode line in
 * force, and checks the rows' bank numbers last, once the whole list of banks is known. Bank paths
 * go through PathBeside when written and PathFromBeside when read, each given the plan's path.
 */
#include "plan_file.h"

#include <algorithm>
#include <cstdint>

#include "file_system.h"
#include "path_names.h"
#include "plan_text.h"
#include "text_file.h"

namespace plan {

// Reading compares the whole first line with these two texts, so a plan written under a changed
// one would be refused as an unknown version.
const char* const PlanFirstLine = "velmorin-plan 1";
const char* const PlanBothKindsFirstLine = "velmorin-plan 2";

namespace {

// Must stay the first word of both lines above: it tells a file that is no plan from a plan of an
// unknown version.
constexpr std::string_view VersionWord = "velmorin-plan";

// The word before the first space, and what follows that space.
struct Split {
    // Both views point into the text that was split, which must outlive them.
    std::string_view word;
    std::string_view rest;
    bool spaced = false;  // a space followed the word
};

// Splits at the first space alone, so later spaces stay in `rest`: "bank My Files/a" gives "bank"
// and "My Files/a". Without a space `rest` is empty, just as after a trailing space; `spaced`
// tells the two apart.
Split SplitWord(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}, false};
    return {text.substr(0, space), text.substr(space + 1), true};
}

// A whole number from 1 up, in decimal digits alone.
std::optional<std::size_t> Counting(std::string_view text) {
    // Nine digits reach 999999999 at most, which fits a 32-bit size_t, so the sum below needs no
    // overflow test. Zero is refused further down because callers subtract one from the result.
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    if (value == 0) return std::nullopt;
    return value;
}

platform::Failure LineFailure(const std::string& planPath, std::size_t line, const std::string& what) {
    return {platform::Step::Reading, planPath, "line " + std::to_string(line) + ": " + what, 0};
}

std::string Quoted(std::string_view text) {
    // A broken line may hold anything: show its printable start alone.
    std::string shown;
    for (const char c : text.substr(0, 40)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > 40) shown += "...";
    return "\"" + shown + "\"";
}

// A row line: bank number, position, fingerprint, name.
std::optional<PlanRow> RowFromLine(std::string_view line, std::string& what) {
    // Each split works on what the one before left over. A line that ends early leaves empty
    // words, which Counting and FingerprintFromHex refuse.
    const Split bank = SplitWord(line);
    const Split position = SplitWord(bank.rest);
    const Split fingerprint = SplitWord(position.rest);
    const std::optional<std::size_t> bankNumber = Counting(bank.word);
    const std::optional<std::size_t> positionNumber = Counting(position.word);
    const std::optional<Fingerprint> print = FingerprintFromHex(fingerprint.word);
    // A missing space after the fingerprint is accepted: AddRowLines ends the line there when the
    // name is empty.
    if (!bank.spaced || !position.spaced || !bankNumber || !positionNumber || !print) {
        what = "a broken row " + Quoted(line) +
               ": \"blank\", or a bank number, a position, a fingerprint of 32 hex digits and a name were expected";
        return std::nullopt;
    }
    const std::optional<std::string> name = NameFromPlanText(fingerprint.rest);
    if (!name) {
        what = "a broken name " + Quoted(fingerprint.rest) +
               ": a name holds characters up to U+00FF, \"\\\\\" and \"\\xHH\" alone";
        return std::nullopt;
    }
    PlanRow row;
    row.blank = false;
    // Cannot wrap, as Counting gives 1 or more. Whether the bank is in the list is left to
    // PlanFromText, since its bank line may still follow.
    row.bank = *bankNumber - 1;
    row.position = *positionNumber - 1;
    row.fingerprint = *print;
    row.name = *name;
    return row;
}

}  // namespace

std::vector<pc3::ObjectKind> Plan::Kinds() const {
    if (HoldsBothKinds()) return {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups};
    return {kind};
}

// The list of banks is copied whole, even those the wanted kind does not use, so that each row's
// bank index keeps its meaning. A kind the plan does not hold gives a plan without rows.
Plan Plan::OfKind(pc3::ObjectKind wanted) const {
    Plan plan;
    plan.kind = wanted;
    plan.banks = banks;
    if (HoldsBothKinds() && wanted == pc3::ObjectKind::Setups)
        plan.rows = *setupRows;
    else if (wanted == kind)
        plan.rows = rows;
    return plan;
}

// A kind without rows is dropped together with its banks, so setupRows is set only when both kinds
// have rows. With no rows at all, `shown` picks the plan returned.
Plan JoinedPlan(Plan programs, Plan setups, pc3::ObjectKind shown) {
    if (programs.rows.empty() && setups.rows.empty()) return shown == pc3::ObjectKind::Programs ? programs : setups;
    if (setups.rows.empty()) return programs;
    if (programs.rows.empty()) return setups;
    // One list of banks: the Programs', then each of the Setups' not among
    // them (a bank not read is listed by a kind only while its rows name it).
    std::vector<std::size_t> lineOf;  // per Setups bank, its line in the joined list
    // For a bank not found, the distance to the end is the index the push_back then gives it. With
    // Programs banks A, B and Setups banks B, C, lineOf becomes 1, 2 and the joined list A, B, C.
    // The index must be taken before the push_back, which can invalidate `listed`.
    for (const std::string& bank : setups.banks) {
        const auto listed = std::find(programs.banks.begin(), programs.banks.end(), bank);
        lineOf.push_back(static_cast<std::size_t>(listed - programs.banks.begin()));
        if (listed == programs.banks.end()) programs.banks.push_back(bank);
    }
    // Setups rows still count in their own list of banks; they are moved to the joined one here.
    // Blank rows name no bank and are skipped.
    for (PlanRow& row : setups.rows)
        if (!row.blank) row.bank = lineOf[row.bank];
    programs.setupRows = std::move(setups.rows);
    return programs;
}

bool IsPlanPath(const std::string& path) { return platform::files::HasExtension(path, platform::files::PlanExtension); }

namespace {

void AddRowLines(std::string& text, const std::vector<PlanRow>& rows) {
    for (const PlanRow& row : rows) {
        if (row.blank) {
            text += "blank\n";
            continue;
        }
        // The first bank's fifth object, bank 0 and position 4, begins "1 5 ".
        text += std::to_string(row.bank + 1) + " " + std::to_string(row.position + 1) + " " +
                FingerprintHex(row.fingerprint);
        // Only a name that is not empty gets its space, so a nameless row ends with the
        // fingerprint; RowFromLine reads that as an empty name.
        if (!row.name.empty()) text += " " + NameToPlanText(row.name);
        text += "\n";
    }
}

// PlanFromText matches the same KindName words, so changing them makes existing plans unreadable.
std::string ModeLine(pc3::ObjectKind kind) { return std::string("mode ") + pc3::KindName(kind) + "\n"; }

}  // namespace

// `planPath` only serves to express the bank paths; nothing is written to it here.
std::string PlanText(const Plan& plan, const std::string& planPath) {
    // One kind: the mode before the banks, as plans always had it. Both: the
    // banks, then each kind's mode line before its rows.
    std::string text = std::string(plan.HoldsBothKinds() ? PlanBothKindsFirstLine : PlanFirstLine) + "\n";
    if (!plan.HoldsBothKinds()) text += ModeLine(plan.kind);
    for (const std::string& bank : plan.banks)
        text += "bank " + PathToPlanText(platform::files::PathBeside(bank, planPath)) + "\n";
    if (!plan.HoldsBothKinds()) {
        AddRowLines(text, plan.rows);
        return text;
    }
    text += ModeLine(pc3::ObjectKind::Programs);
    AddRowLines(text, plan.rows);
    text += ModeLine(pc3::ObjectKind::Setups);
    AddRowLines(text, *plan.setupRows);
    return text;
}

platform::Expected<Plan> PlanFromText(std::string_view text, const std::string& planPath) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word and the plan would be refused.
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());

    Plan plan;
    bool bothKinds = false;  // version 2: a mode line starts each kind's rows
    // Each kind's rows, with the line of each row; the mode line of the rows
    // that follow, once one was read.
    struct KindRows {
        bool read = false;
        std::vector<PlanRow> rows;
        std::vector<std::size_t> lines;
    };
    // Indexed by the ObjectKind value, so Programs and Setups must be 0 and 1.
    KindRows kinds[2];
    KindRows* current = nullptr;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size() || lineNumber == 0;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Accepts lines ended by CR LF, as an editor may save them.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (lineNumber == 1) {
            const Split version = SplitWord(line);
            if (version.word != VersionWord || !version.spaced)
                return LineFailure(planPath, 1, "not a plan: it does not begin with \"" + std::string(VersionWord) + "\"");
            bothKinds = line == PlanBothKindsFirstLine;
            if (line != PlanFirstLine && !bothKinds)
                return LineFailure(planPath, 1,
                                   "unknown version " + Quoted(line) + ": this program reads \"" + PlanFirstLine +
                                       "\" and \"" + PlanBothKindsFirstLine + "\"");
            continue;
        }
        if (line.empty() || line.front() == '#') continue;  // a line left empty, or a person's note

        const Split split = SplitWord(line);
        if (split.word == "mode") {
            pc3::ObjectKind kind = pc3::ObjectKind::Programs;
            if (split.rest == pc3::KindName(pc3::ObjectKind::Programs)) {
                kind = pc3::ObjectKind::Programs;
            } else if (split.rest == pc3::KindName(pc3::ObjectKind::Setups)) {
                kind = pc3::ObjectKind::Setups;
            } else {
                return LineFailure(planPath, lineNumber,
                                   "unknown mode " + Quoted(split.rest) + ": " +
                                       Quoted(pc3::KindName(pc3::ObjectKind::Programs)) + " or " +
                                       Quoted(pc3::KindName(pc3::ObjectKind::Setups)) + " was expected");
            }
            KindRows& next = kinds[static_cast<std::size_t>(kind)];
            // Version 1 allows one mode line in all, version 2 one for each kind.
            if (bothKinds ? next.read : current != nullptr)
                return LineFailure(planPath, lineNumber, "a second mode line");
            next.read = true;
            current = &next;
            // Holds for a plan with one mode line; when both kinds were read, it is set to
            // Programs at the end.
            plan.kind = kind;
        } else if (split.word == "bank") {
            const std::optional<std::string> path = PathFromPlanText(split.rest);
            if (!path || path->empty())
                return LineFailure(planPath, lineNumber, "a broken bank line " + Quoted(line) + ": a path was expected");
            // The order of bank lines is what rows refer to: the first becomes index 0, which rows
            // write as 1.
            plan.banks.push_back(platform::files::PathFromBeside(*path, planPath));
        } else {
            if (current == nullptr) return LineFailure(planPath, lineNumber, "a row before the mode line");
            if (line == "blank") {
                // A default PlanRow is the blank one; RowFromLine clears the flag for the others.
                current->rows.emplace_back();
            } else {
                std::string what;
                std::optional<PlanRow> row = RowFromLine(line, what);
                if (!row) return LineFailure(planPath, lineNumber, what);
                current->rows.push_back(std::move(*row));
            }
            // Pushed for blank rows too, so that lines[i] stays the line of rows[i] for the check
            // after the loop.
            current->lines.push_back(lineNumber);
        }
    }
    if (current == nullptr) return LineFailure(planPath, lineNumber, "no mode line");
    for (const KindRows& kind : kinds) {
        for (std::size_t i = 0; i < kind.rows.size(); ++i) {
            const PlanRow& row = kind.rows[i];
            // With two banks listed, a row's bank number 3 is index 2 and is refused, reported
            // under the number the line shows.
            if (!row.blank && row.bank >= plan.banks.size())
                return LineFailure(planPath, kind.lines[i],
                                   "bank " + std::to_string(row.bank + 1) + " is past the list of banks (" +
                                       std::to_string(plan.banks.size()) + ")");
        }
    }
    KindRows& programs = kinds[static_cast<std::size_t>(pc3::ObjectKind::Programs)];
    KindRows& setups = kinds[static_cast<std::size_t>(pc3::ObjectKind::Setups)];
    // Both mode lines make a plan of both kinds even if one has no rows. A version 2 text with a
    // single mode line becomes a plan of that kind alone.
    if (programs.read && setups.read) {
        plan.kind = pc3::ObjectKind::Programs;
        plan.rows = std::move(programs.rows);
        plan.setupRows = std::move(setups.rows);
    } else {
        plan.rows = std::move(programs.read ? programs.rows : setups.rows);
    }
    return plan;
}

platform::Expected<Plan> ReadPlanFile(const std::string& planPath, platform::files::FileKinds kinds) {
    namespace files = platform::files;
    platform::Expected<files::OpenFile> file = files::OpenForReading(planPath, kinds);
    if (!file) {
        platform::Failure failure = file.Error();
        // Failures name the path the caller gave, whatever path the file layer put in them.
        failure.path = planPath;
        return failure;
    }
    const platform::Failure tooLarge{platform::Step::Reading, planPath,
                                     "it is larger than " + std::to_string(LargestPlan >> 20) +
                                         " MiB, more than any plan holds",
                                     0};
    // Refuses a file of known size before reading any of it; the test in the loop covers those
    // without a size.
    if (file->size && *file->size > LargestPlan) {
        (void)files::Close(file->handle);
        return tooLarge;
    }
    std::string text;
    std::uint8_t buffer[1 << 16];
    for (;;) {
        // A pipe or a device may never end: it is read no further than the bound.
        if (text.size() > LargestPlan) {
            (void)files::Close(file->handle);
            return tooLarge;
        }
        platform::Expected<std::size_t> read = files::ReadUpTo(file->handle, buffer, sizeof buffer);
        if (!read) {
            platform::Failure failure = read.Error();
            failure.path = planPath;
            (void)files::Close(file->handle);
            return failure;
        }
        text.append(reinterpret_cast<const char*>(buffer), *read);
        // A read that does not fill the buffer counts as the end, so this relies on ReadUpTo
        // coming back short only there.
        if (*read < sizeof buffer) break;
    }
    (void)files::Close(file->handle);  // read whole: a failing close loses nothing
    return PlanFromText(text, planPath);
}

platform::MaybeFailure WritePlanFile(const Plan& plan, const std::string& planPath) {
    namespace files = platform::files;
    // Banks are written beside the plan where the system has the plan's
    // folder, as it has the banks' files (RecordedBankPath).
    std::string neighbour = planPath;
    // Only the folder is resolved, as the plan itself may not exist yet. If that fails, the bank
    // paths are expressed from planPath as given.
    if (const platform::Expected<std::string> folder = files::ResolvedPath(files::FolderOf(planPath)))
        neighbour = *folder + (files::IsSeparator(folder->back()) ? "" : std::string(1, files::PreferredSeparator)) +
                    planPath.substr(files::NameStart(planPath));
    // The resolved path serves the text alone; the file is written to the path the caller gave.
    return files::WriteTextFile(planPath, PlanText(plan, neighbour));
}

// A path that cannot be resolved is kept as given, so a bank that is not there at the moment can
// still be recorded.
std::string RecordedBankPath(const std::string& path) {
    const platform::Expected<std::string> resolved = platform::files::ResolvedPath(path);
    return resolved ? *resolved : path;
}

}  // namespace plan
