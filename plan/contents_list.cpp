/*
 * Turns lists of bank slots into one UTF-8 text, an HTML page or CSV, and writes it to a file. The
 * public functions lead to Html or Csv, which go through the lists in order and take what the
 * whole text shares from the first one, so at least one list is needed. Both forms count rows up
 * from a list's firstSlot and turn name and path bytes into UTF-8 before they escape or quote
 * them.
 */
#include "contents_list.h"

#include <ctime>

#include "csv_field.h"
#include "local_time.h"
#include "plan_text.h"
#include "text_file.h"

namespace plan {

namespace {

// The page's print style: the table's heading on every page, no row split
// between pages, and rows small enough that 128 of them fill three A4 pages
// at most.
const char* const PageStyle =
    "@page { size: A4; margin: 14mm 14mm 14mm 14mm; }\n"
    "body { font-family: sans-serif; font-size: 10pt; margin: 0; }\n"
    "h1 { font-size: 13pt; margin: 0 0 2pt 0; }\n"
    "p.date { margin: 0 0 6pt 0; color: #444; }\n"
    "table { border-collapse: collapse; width: 100%; }\n"
    "thead { display: table-header-group; }\n"
    "tr { break-inside: avoid; page-break-inside: avoid; }\n"
    "th, td { text-align: left; padding: 1pt 6pt; border-bottom: 0.5pt solid #bbb; line-height: 1.2; }\n"
    "th { border-bottom: 1pt solid #000; }\n"
    "td.slot, td.number, th.slot, th.number { text-align: right; width: 1%; white-space: nowrap; }\n"
    "td.name { font-weight: bold; }\n";

// Escapes text already in UTF-8 for HTML.
std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Going byte by byte is enough for UTF-8: the bytes of a longer character are all 0x80 or
        // above, so none of them can match a case here.
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// `kind` goes into the class attribute unescaped, so it must be a plain class name from the code;
// only the cell's text is escaped.
std::string Cell(const char* kind, const std::string& utf8) {
    return std::string("<td class=\"") + kind + "\">" + HtmlEscaped(utf8) + "</td>";
}

// showBanks decides the bank column in the heading, in blank rows and in filled rows alike; the
// three must agree or the cells shift under the wrong heading.
std::string HtmlTable(const ContentsList& list) {
    std::string page = std::string("<table>\n<thead><tr><th class=\"slot\">No.</th><th>Name</th>") +
                       (list.showBanks ? "<th>Bank</th>" : "") +
                       "<th class=\"number\">In bank</th></tr></thead>\n<tbody>\n";
    std::int64_t slot = list.firstSlot;
    for (const ContentsRow& row : list.rows) {
        // The number advances before the blank test, so an empty slot uses one up: from firstSlot
        // 5, a filled, a blank and a filled row are 5, 6 and 7.
        page += "<tr>" + Cell("slot", std::to_string(slot++));
        if (row.blank) {
            // Written out by hand, because Cell would escape the entity's ampersand and the page
            // would show its letters.
            page += std::string("<td class=\"name\">&nbsp;</td>") + (list.showBanks ? "<td></td>" : "") + "<td></td>";
        } else {
            page += Cell("name", NameAsUtf8(row.name));
            if (list.showBanks) page += Cell("bank", PathAsUtf8(row.bank));
            page += Cell("number", std::to_string(row.number));
        }
        page += "</tr>\n";
    }
    return page + "</tbody>\n</table>\n";
}

std::string Html(const std::vector<ContentsList>& lists) {
    const ContentsList& first = lists.front();
    const std::string title = HtmlEscaped(PathAsUtf8(first.title));
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title + " " +
        HtmlEscaped(first.date) + "</title>\n<style>\n" + PageStyle + "</style>\n</head>\n<body>\n<h1>" + title +
        "</h1>\n<p class=\"date\">" + HtmlEscaped(first.date) + "</p>\n";
    for (const ContentsList& list : lists) {
        if (lists.size() > 1) page += "<h2>" + HtmlEscaped(list.heading) + "</h2>\n";
        page += HtmlTable(list);
    }
    return page + "</body>\n</html>\n";
}

// A blank row keeps its commas, so the column count holds: slot 12 gives "12,," without banks and
// "12,,," with them.
void AddCsvRows(std::string& text, const ContentsList& list, bool headed) {
    std::int64_t slot = list.firstSlot;
    for (const ContentsRow& row : list.rows) {
        if (headed) text += CsvField(list.heading) + ",";
        text += std::to_string(slot++) + ",";
        if (!row.blank) text += CsvField(NameAsUtf8(row.name));
        if (list.showBanks) text += "," + (row.blank ? std::string() : CsvField(PathAsUtf8(row.bank)));
        text += "," + (row.blank ? std::string() : std::to_string(row.number)) + "\n";
    }
}

std::string Csv(const std::vector<ContentsList>& lists) {
    const bool headed = lists.size() > 1;
    // The header line follows the first list alone while rows follow their own list's showBanks,
    // so lists that share a text need the same setting.
    const bool showBanks = lists.front().showBanks;
    std::string text = std::string(headed ? "kind," : "") + (showBanks ? "slot,name,bank,number\n" : "slot,name,number\n");
    for (const ContentsList& list : lists) AddCsvRows(text, list, headed);
    return text;
}

}  // namespace

std::string ContentsText(const ContentsList& list, ContentsFormat format) {
    return ContentsText(std::vector<ContentsList>{list}, format);
}

std::string ContentsText(const std::vector<ContentsList>& lists, ContentsFormat format) {
    return format == ContentsFormat::Html ? Html(lists) : Csv(lists);
}

platform::MaybeFailure WriteContentsFile(const std::vector<ContentsList>& lists, ContentsFormat format,
                                        const std::string& path) {
    return platform::files::WriteTextFile(path, ContentsText(lists, format));
}

std::string TodayText() {
    const std::tm local = platform::LocalTime(std::time(nullptr));
    // Ten characters and the terminator fit for a four-digit year.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace plan
