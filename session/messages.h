// Every message a flow of the session produces, in words, once: what reading
// a bank found, damage, a bank without objects of the kind, plans that
// cannot be read or saved, rows of a plan found again elsewhere, and what
// replacing an export's target would lose. Both front ends show these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "kind_counts.h"
#include "object_kind.h"
#include "pc3_reader.h"
#include "plan_file.h"
#include "plan_resolution.h"
#include "bank_folders.h"
#include "source_banks.h"
#include "target_losses.h"

namespace session {

// "1 Program", "5 Programs": the count with its word, singular for one.
std::string CountWords(std::uint64_t count, const char* one, const char* many);

// "3 Setups and 26 other records": each kind with records, in the order
// Programs, Setups, other records; empty when there is none.
std::string DescribeKinds(const pc3::KindCounts& counts);

// Empty when the file was read without damage; otherwise where reading
// stopped (the byte offset, in decimal, of the header or record concerned)
// and why, the names it passed over that have no ending zero byte, and how
// many objects of the kind were read and are listed. The message
// starts with `subject` ("The file "A.PC3""), or "This file" without one.
std::string DamageMessage(const pc3::PC3ReadReport& report, pc3::ObjectKind kind, std::size_t listed,
                          const std::string& subject = {});

// "This file holds no Programs. It holds 5 Setups and 1 other record."
// (Setups in place of Programs for Setups), so that an empty list is
// never taken for a failed reading. With a subject, it stands in place of
// "This file".
std::string NoObjectsMessage(pc3::ObjectKind kind, const pc3::KindCounts& counts, const std::string& subject = {});

// What the window tells the user about a bank it was given: why it could not
// be read, that it is listed already, where it is damaged, or that it holds
// none of the chosen kind; empty when there is nothing to tell (a sound bank
// with objects of the chosen kind). With `nameFile` false, a message about a
// file that was read says "This file", as when it is the only bank.
std::string ReadingMessage(const BankReading& reading, pc3::ObjectKind kind, bool nameFile);

// The one message for a plan that cannot be read, opened or written, naming
// the file:
//   The plan "P.vplan" cannot be read: line 3: ...
//   Cannot open the plan "P.vplan": No such file or directory
std::string PlanFailureMessage(const platform::Failure& failure, bool writing = false);

// A message that lists rows tells at most this many, each name cut to this
// many bytes, so that a plan of a million missing rows, or a name of a
// hundred megabytes, makes a message the window shows at once.
constexpr std::size_t MessageRows = 10000;
constexpr std::size_t MessageNameLength = 100;

// The rows that moved, changed and went missing, under a heading line for
// each, one line a row by row number (from 1) and name, then "and N more
// rows." past MessageRows; empty when every row was found as it was. Names
// are their stored bytes, one char per byte (ISO-8859-1), as the lists show
// them, cut after MessageNameLength bytes, with their control characters
// escaped (plan::EscapedName); the rest of the text is ASCII.
std::string ResolutionMessage(const plan::Plan& plan, const plan::Resolution& resolution);

// An object "Place at own numbers" left out: its stored number and name, and
// the name of the object that holds its row, or none when the number has no
// row. Names are stored bytes.
struct PlacementRefusal {
    std::int64_t number;
    std::string_view name;
    std::optional<std::string_view> holder;
};

// The one message for the objects left out, in the order given, or empty
// when there are none:
//   Not placed, their rows hold other objects: 5 "Lead" (row 5 holds "Pad").
//   Not placed, a stored number below 1 has no row: 0 "Bass", -2 "Wind".
//   Not placed, a stored number past 1048576 has no row: 2000000 "Odd".
std::string PlacementMessage(const std::vector<PlacementRefusal>& refusals, std::int32_t firstSlot,
                             std::int32_t lastSlot);

// The question the window asks before replacing `fileName`:
// "NAME holds 3 Setups and 26 other records that this export does not
// write. Replace it anyway?"; for a file that could not be read whole, that
// it could not and why, and that it may hold more.
std::string ReplaceQuestion(const std::string& fileName, const pc3::TargetLosses& losses);

// Why the command line refuses to replace a target that holds what the
// export does not write, or that could not be read whole.
std::string LossRefusal(const pc3::TargetLosses& losses);

// Why the command line refuses to write over a file it was not told to
// replace.
std::string ExistsRefusal();

// Why the command line does not export a plan whose rows changed or went
// missing.
std::string LostRowsRefusal();

// What the window's status line says once an action succeeded, naming the
// file by its file name:
//   Exported 128 Programs to Gig Live v1.2.PC3 (or "… and 4 Setups …";
//   with nothing written, 0 of the kind shown)
//   Saved the plan gig.vplan
//   Opened the plan gig.vplan
//   Saved the contents list gig.html
std::string ExportedMessage(const pc3::KindCounts& written, pc3::ObjectKind shown, const std::string& fileName);
std::string PlanSavedMessage(const std::string& fileName);
std::string PlanOpenedMessage(const std::string& fileName);
std::string ContentsListSavedMessage(const std::string& fileName);

// The one message after a folder was read: why it could not be read, or
// which of its files were not added and why, and which are damaged; empty
// when every file was added whole. At most ten files are named.
std::string FolderSummaryMessage(const FolderReading& reading, pc3::ObjectKind kind);

// The one message for a library of favourites and tags that cannot be
// used; the work goes on without it.
std::string LibraryFailureMessage(const platform::Failure& failure);

}  // namespace session
