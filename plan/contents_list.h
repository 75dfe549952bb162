// The contents list: a bank's slots as the new bank numbers them, to print
// and keep beside the instrument. An HTML page made to print (the heading
// repeats on every page, no row is split, 128 rows fit on three A4 pages),
// or CSV with the same columns, quoted as every CSV of the program is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"

namespace plan {

enum class ContentsFormat { Html, Csv };

struct ContentsRow {
    bool blank = true;       // an empty numbered slot
    std::string_view name;   // the stored name bytes, one char per byte (ISO-8859-1)
    std::string_view bank;   // the bank's shown name, as path bytes
    std::int32_t number = 0; // the object's stored number in its bank
};

struct ContentsList {
    std::string title;          // a file name, as path bytes
    std::string heading;        // the kind, above its rows, where one text holds both kinds
    std::string date;           // as it is to be shown
    bool showBanks = false;     // a bank column, for several source banks
    std::int64_t firstSlot = 1; // the number of the first row
    std::vector<ContentsRow> rows;
};

// The page or the CSV text, UTF-8 both. The CSV has the header line
// "slot,name,number", or "slot,name,bank,number" with the bank column.
std::string ContentsText(const ContentsList& list, ContentsFormat format);
// Several lists in one text, each under its heading, titled and dated as the
// first: in HTML one page with a table under each heading, in CSV the
// heading in a first column "kind". One list alone is the text above.
std::string ContentsText(const std::vector<ContentsList>& lists, ContentsFormat format);

// Writes the text of `lists` to `path` all at once, as an export replaces
// its target.
[[nodiscard]] platform::MaybeFailure WriteContentsFile(const std::vector<ContentsList>& lists, ContentsFormat format,
                                                       const std::string& path);

// Today's date in the local time zone, as YYYY-MM-DD.
std::string TodayText();

}  // namespace plan
