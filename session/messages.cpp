/*
 * Builds the texts from reports, counts and failures that the caller hands in, and keeps no state
 * between calls. Small builders feed the larger ones: CountWords gives DescribeKinds its parts,
 * and DescribeKinds in turn serves the messages about empty banks, lost records and finished
 * exports. ReadingMessage chooses by the outcome of one bank between a text of its own,
 * DamageMessage and NoObjectsMessage, while FolderSummaryMessage condenses many banks into two
 * lists. Where a message may have nothing to tell, the empty string says so.
 */
#include "messages.h"

#include <vector>

#include "path_names.h"
#include "plan_text.h"

namespace session {

namespace {

// A path from a file or the system, shown as text: its control characters
// escaped, so that nothing in it reaches a terminal as a command.
std::string Quoted(const std::string& path) {
    return "\"" + plan::ShownPath(platform::files::WithoutDotParts(path)) + "\"";
}

}  // namespace

std::string CountWords(std::uint64_t count, const char* one, const char* many) {
    // Zero takes the plural, "0 Programs", which ExportedMessage relies on when nothing was
    // written.
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string DescribeKinds(const pc3::KindCounts& counts) {
    std::vector<std::string> parts;
    for (const pc3::ObjectKind kind : {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups}) {
        const std::uint64_t count = kind == pc3::ObjectKind::Programs ? counts.programs : counts.setups;
        if (count > 0) parts.push_back(CountWords(count, pc3::SingularKindName(kind), pc3::KindName(kind)));
    }
    if (counts.others > 0) parts.push_back(CountWords(counts.others, "other record", "other records"));
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes by position: three parts give "3 Programs, 2 Setups and 1 other
        // record", two parts are joined by " and " alone, and a single part gets none.
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

std::string DamageMessage(const pc3::PC3ReadReport& report, pc3::ObjectKind kind, std::size_t listed,
                          const std::string& subject) {
    if (report.problems.empty()) return {};

    const pc3::ReadProblem* stop = nullptr;
    const pc3::ReadProblem* firstName = nullptr;
    std::size_t names = 0;
    for (const pc3::ReadProblem& problem : report.problems) {
        // An unterminated name does not end the reading, so names are counted apart from the cause
        // that did. Of several other causes the last is kept; of the names, the first, since its
        // offset is the one told.
        if (problem.cause != pc3::ReadProblemCause::NameUnterminated) {
            stop = &problem;
        } else if (names++ == 0) {
            firstName = &problem;
        }
    }

    std::string text = (subject.empty() ? std::string("This file") : subject) + " is damaged: ";
    if (stop) {
        text += "reading stopped at byte " + std::to_string(stop->offset) + " (" + pc3::DescribeCause(stop->cause) +
                ").";
        // The names clause below starts in lower case because it continues either "is damaged: "
        // or this opening. A stop at byte 512 with two names reads "reading stopped at byte 512
        // (...). Before that, 2 names have no ending zero byte, ...".
        if (names > 0) text += " Before that, ";
    }
    if (names == 1) {
        text += "the name in the record at byte " + std::to_string(firstName->offset) +
                " has no ending zero byte; it is listed as far as its record goes.";
    } else if (names > 1) {
        text += std::to_string(names) + " names have no ending zero byte, the first in the record at byte " +
                std::to_string(firstName->offset) + "; they are listed as far as their records go.";
    }

    // `listed` counts the chosen kind alone, so this can be said of a file from which objects of
    // the other kind were read.
    if (listed == 0) return text + " No " + pc3::KindName(kind) + " were read.";
    return text + " " + CountWords(listed, pc3::SingularKindName(kind), pc3::KindName(kind)) +
           (listed == 1 ? " was read and is listed." : " were read and are listed.");
}

std::string NoObjectsMessage(pc3::ObjectKind kind, const pc3::KindCounts& counts, const std::string& subject) {
    // The chosen kind is set to zero in a copy, so that the second sentence can't contradict the
    // first. For Programs, counts of 5 Setups and 1 other record give "It holds 5 Setups and 1
    // other record."
    pc3::KindCounts held = counts;
    (kind == pc3::ObjectKind::Programs ? held.programs : held.setups) = 0;
    std::string text =
        (subject.empty() ? std::string("This file") : subject) + " holds no " + pc3::KindName(kind) + ".";
    if (!held.Any()) return text + " It holds no records at all.";
    return text + " It holds " + DescribeKinds(held) + ".";
}

std::string ReadingMessage(const BankReading& reading, pc3::ObjectKind kind, bool nameFile) {
    const std::string file = "The file " + Quoted(reading.path);
    // Every outcome but Added returns from the switch. For an added bank the order of the checks
    // below matters: a failed read is told before damage, and damage before an empty list, because
    // a bank cut short may hold objects that were not reached.
    switch (reading.outcome) {
    case BankReading::Outcome::ListedAlready:
        return file + " is listed already.";
    case BankReading::Outcome::CannotOpen:
        // The failure is dereferenced without a test, so a reading with the outcome CannotOpen
        // must carry one.
        return "Cannot open the file " + Quoted(reading.path) + ": " + platform::Describe(*reading.report.failure);
    case BankReading::Outcome::NotPC3:
        return file + " is " + pc3::DescribeCause(pc3::ReadProblemCause::NotPC3) + ".";
    case BankReading::Outcome::Added:
        break;
    }
    // What was read before a read that failed is listed, as before damage.
    if (reading.report.failure)
        return "Cannot read the whole file " + Quoted(reading.path) + ": " + platform::Describe(*reading.report.failure);
    // An empty subject makes DamageMessage and NoObjectsMessage start with "This file".
    const std::string subject = nameFile ? file : std::string();
    if (!reading.report.problems.empty()) return DamageMessage(reading.report, kind, reading.listed, subject);
    if (reading.listed == 0) return NoObjectsMessage(kind, pc3::CountKinds(reading.report), subject);
    return {};
}

std::string PlanFailureMessage(const platform::Failure& failure, bool writing) {
    const std::string quoted = "\"" + plan::ShownPath(failure.path) + "\"";
    if (writing) return "Cannot save the plan " + quoted + ": " + platform::Describe(failure);
    if (failure.step == platform::Step::Opening) return "Cannot open the plan " + quoted + ": " + failure.reason;
    if (failure.code == 0) return "The plan " + quoted + " cannot be read: " + failure.reason;
    return "Cannot read the plan " + quoted + ": " + platform::Describe(failure);
}

std::string ResolutionMessage(const plan::Plan& plan, const plan::Resolution& resolution) {
    struct Group {
        plan::RowStatus status;
        const char* heading;
    } const groups[] = {
        {plan::RowStatus::Moved, "Moved in their bank, found by their bytes:"},
        {plan::RowStatus::Changed, "Changed, taken by their name:"},
        {plan::RowStatus::Missing, "Missing, now blank slots:"},
    };
    std::string message;
    std::size_t told = 0, untold = 0;
    // The rows are walked once for each group, which orders the message by status and, within a
    // status, by row number. The rows of `resolution` and `plan` are matched by index, so `plan`
    // must have a row for each one in `resolution`.
    for (const Group& group : groups) {
        bool headed = false;
        for (std::size_t row = 0; row < resolution.rows.size(); ++row) {
            if (resolution.rows[row].status != group.status) continue;
            // The limit is shared by the three groups, in their order: 10000 moved rows leave no
            // room for missing ones. The walk goes on past it, because the last line needs the
            // full count: 10003 rows to tell end in "and 3 more rows."
            if (told == MessageRows) {
                ++untold;
                continue;
            }
            // The heading waits for the first row told, so a group without rows, or one reached
            // after the limit, leaves no bare heading behind.
            if (!headed) message += std::string(message.empty() ? "" : "\n") + group.heading;
            headed = true;
            const std::string& name = plan.rows[row].name;
            // The name is cut before it is escaped. The limit thus counts stored bytes and can't
            // split an escape, though the text shown may be longer than 100 characters. A name of
            // 250 bytes shows its first 100, then "...".
            message += "\n  row " + std::to_string(row + 1) + " \"" +
                       plan::EscapedName(name.substr(0, MessageNameLength)) +
                       (name.size() > MessageNameLength ? "...\"" : "\"");
            ++told;
        }
    }
    if (untold > 0) message += "\nand " + CountWords(untold, "more row", "more rows") + ".";
    return message;
}

std::string PlacementMessage(const std::vector<PlacementRefusal>& refusals, std::int32_t firstSlot,
                             std::int32_t lastSlot) {
    std::string taken, below, past;
    const auto add = [](std::string& list, const PlacementRefusal& refusal) {
        if (!list.empty()) list += ", ";
        list += std::to_string(refusal.number) + " \"" + std::string(refusal.name) + "\"";
    };
    for (const PlacementRefusal& refusal : refusals) {
        // The holder decides first; the number is compared just for refusals without one. With
        // rows 1 to 1048576, number 0 goes to `below` and 2000000 to `past`. A number inside the
        // range must come with its holder, or it would be listed as past the last row.
        if (refusal.holder) {
            add(taken, refusal);
            // Follows the entry that `add` has just written; the comma before the next entry comes
            // from the next call of `add`.
            taken += " (row " + std::to_string(refusal.number) + " holds \"" + std::string(*refusal.holder) + "\")";
        } else {
            add(refusal.number < firstSlot ? below : past, refusal);
        }
    }
    std::string message;
    // A list without entries gives no line, and the line break goes before a line instead of after
    // it, so the message never ends in one.
    const auto line = [&](const std::string& heading, const std::string& list) {
        if (list.empty()) return;
        if (!message.empty()) message += "\n";
        message += heading + list + ".";
    };
    line("Not placed, their rows hold other objects: ", taken);
    line("Not placed, a stored number below " + std::to_string(firstSlot) + " has no row: ", below);
    line("Not placed, a stored number past " + std::to_string(lastSlot) + " has no row: ", past);
    return message;
}

namespace {

// "holds 3 Setups that this export does not write", "could not be read whole
// (Permission denied), so what replacing it would lose is not known", or both.
std::string DescribeLosses(const pc3::TargetLosses& losses) {
    // Stays empty when no records are lost and the file was read whole, so there must be a loss to
    // describe: ExportEntries asks losses.Any() before it builds its refusal. The text starts with
    // a verb, because the name of the file comes before it.
    std::string text;
    if (losses.records.Any()) text = "holds " + DescribeKinds(losses.records) + " that this export does not write";
    if (!losses.unread) return text;
    if (!text.empty()) text += ", and ";
    text += "could not be read whole (" + platform::Describe(*losses.unread) + ")";
    // After a read that failed, the records counted are just those that were reached. The ending
    // therefore says there may be more, or, with none counted, that the loss is unknown.
    return text + (losses.records.Any() ? ", so it may hold more" : ", so what replacing it would lose is not known");
}

}  // namespace

std::string ReplaceQuestion(const std::string& fileName, const pc3::TargetLosses& losses) {
    return plan::ShownPath(fileName) + " " + DescribeLosses(losses) + ". Replace it anyway?";
}

std::string ExistsRefusal() { return "exists already; use --force to replace it"; }

std::string LostRowsRefusal() {
    return "not written: rows of the plan changed or went missing; use --accept-changes to export anyway";
}

std::string LossRefusal(const pc3::TargetLosses& losses) {
    // The file is not named here: ExportEntries puts this text into a Failure that carries the
    // path.
    return DescribeLosses(losses) + "; use --drop-others to replace it anyway";
}

std::string ExportedMessage(const pc3::KindCounts& written, pc3::ObjectKind shown, const std::string& fileName) {
    // DescribeKinds is empty when nothing was written, so the count of the kind shown stands in:
    // "Exported 0 Programs to ...".
    const std::string counts =
        written.Any() ? DescribeKinds(written) : CountWords(0, pc3::SingularKindName(shown), pc3::KindName(shown));
    return "Exported " + counts + " to " + fileName;
}

std::string PlanSavedMessage(const std::string& fileName) { return "Saved the plan " + fileName; }

std::string PlanOpenedMessage(const std::string& fileName) { return "Opened the plan " + fileName; }

std::string ContentsListSavedMessage(const std::string& fileName) { return "Saved the contents list " + fileName; }

std::string FolderSummaryMessage(const FolderReading& reading, pc3::ObjectKind kind) {
    if (reading.failure)
        return "Cannot open the folder " + Quoted(reading.folder) + ": " + platform::Describe(*reading.failure);
    if (reading.troubled.empty()) return {};
    // The limit holds for each of the two lists by itself, so up to ten files not added and ten
    // damaged ones are named.
    constexpr std::size_t Named = 10;
    // The length of the folder's part of each path, with the separator after it. Both "/banks" and
    // "/banks/" give 7, so "/banks/live/A.PC3" is shown as "live/A.PC3". Looking at the last
    // character needs a folder path that is not empty.
    const std::size_t skip = reading.folder.size() + (platform::files::IsSeparator(reading.folder.back()) ? 0 : 1);
    std::string notAdded;
    std::string damaged;
    std::size_t notAddedCount = 0;
    std::size_t damagedCount = 0;
    for (const BankReading& bank : reading.troubled) {
        const bool added = bank.outcome == BankReading::Outcome::Added;
        std::size_t& count = added ? damagedCount : notAddedCount;
        std::string& lines = added ? damaged : notAdded;
        // The count rises before the limit is applied, so it covers the files left unnamed too: 14
        // damaged files are counted as 14, ten are named, and `more` adds "... and 4 more".
        if (count++ >= Named) continue;
        const std::string name = bank.path.size() > skip ? bank.path.substr(skip) : bank.path;
        lines += "\n" + name + ": ";
        switch (bank.outcome) {
        case BankReading::Outcome::ListedAlready: lines += "listed already"; break;
        case BankReading::Outcome::CannotOpen: lines += platform::Describe(*bank.report.failure); break;
        case BankReading::Outcome::NotPC3: lines += pc3::DescribeCause(pc3::ReadProblemCause::NotPC3); break;
        case BankReading::Outcome::Added:
            // A bank that was added is here for a read that failed or for damage. The failure
            // gives the more exact reason, so it is preferred to the plain word.
            lines += (bank.report.failure ? platform::Describe(*bank.report.failure) : std::string("damaged")) + "; " +
                     CountWords(bank.listed, pc3::SingularKindName(kind), pc3::KindName(kind)) + " listed";
            break;
        }
    }
    const auto more = [&](std::size_t count) {
        return count > Named ? "\n... and " + std::to_string(count - Named) + " more" : std::string();
    };
    std::string text;
    if (notAddedCount > 0)
        text += CountWords(notAddedCount, "file", "files") + " of " + std::to_string(reading.files) + " under " +
                Quoted(reading.folder) + (notAddedCount == 1 ? " was" : " were") + " not added:" + notAdded +
                more(notAddedCount);
    if (damagedCount > 0)
        text += std::string(text.empty() ? "" : "\n\n") + CountWords(damagedCount, "file", "files") + " under " +
                Quoted(reading.folder) + (damagedCount == 1 ? " is" : " are") +
                " damaged; what was read before the damage is listed:" + damaged + more(damagedCount);
    return text;
}

std::string LibraryFailureMessage(const platform::Failure& failure) {
    return "Cannot use the library of favourites and tags \"" + failure.path + "\": " + platform::Describe(failure) +
           ". Favourites and tags are off until it can be used.";
}

}  // namespace session
