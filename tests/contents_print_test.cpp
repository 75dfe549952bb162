// The contents list as a browser prints it: headless Chromium prints the
// page to PDF, and the PDF's text must hold every row's number and name in
// order, the heading on every page, and 128 rows on three A4 pages at most.
// Skipped where no Chromium is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contents_list.h"
#include "temp_folder.h"

using namespace plan;

namespace {

bool Installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " > /dev/null 2>&1").c_str()) == 0;
}

std::string Read(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \f");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

TEST(ContentsPrint, EveryRowInOrderOnThreeA4PagesAtMost) {
    if (!Installed("chromium") || !Installed("pdftotext") || !Installed("pdfinfo"))
        GTEST_SKIP() << "needs chromium and poppler-utils (pdftotext, pdfinfo)";

    // A gig bank of 128 slots from four banks: long names, names a page must
    // escape, bytes past ASCII, and blank slots among them.
    const std::vector<std::string> banks = {"FACTORY.PC3", "bought/Strings Vol 2.PC3", "MINE.PC3", "old/MINE.PC3"};
    std::vector<std::string> names;
    ContentsList list;
    list.title = "gig <tonight> & more.vplan";
    list.date = "2026-12-16";
    list.showBanks = true;
    for (int slot = 1; slot <= 128; ++slot) {
        names.push_back(slot % 9 == 0 ? "" : "Pad & <Str\xE9" "ng> " + std::to_string(slot) + " Big Lush Choir");
    }
    for (std::size_t row = 0; row < names.size(); ++row) {
        ContentsRow contents;
        contents.blank = names[row].empty();
        contents.name = names[row];
        contents.bank = banks[row % banks.size()];
        contents.number = static_cast<std::int32_t>(row * 7 % 128);
        list.rows.push_back(contents);
    }

    TempFolder folder;
    const std::string page = folder / "contents.html";
    const std::string pdf = folder / "contents.pdf";
    std::ofstream(page, std::ios::binary) << ContentsText(list, ContentsFormat::Html);
    const std::string print = "chromium --headless --disable-gpu --no-sandbox --no-pdf-header-footer"
                              " --user-data-dir='" + folder.Path() + "/profile' --print-to-pdf='" + pdf +
                              "' 'file://" + page + "' > '" + folder.Path() + "/chromium.log' 2>&1";
    ASSERT_EQ(std::system(print.c_str()), 0) << Read(folder / "chromium.log");
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + folder.Path() + "/contents.txt'").c_str()), 0);
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + folder.Path() + "/info.txt'").c_str()), 0);

    const std::string info = Read(folder / "info.txt");
    const std::size_t pagesAt = info.find("Pages:");
    ASSERT_NE(pagesAt, std::string::npos) << info;
    const int pages = std::atoi(info.c_str() + pagesAt + 6);
    EXPECT_GE(pages, 2);  // so that the heading's repetition is seen
    EXPECT_LE(pages, 3);

    // Each row's line in order: its number, then its name; a blank slot's
    // line holds its number alone.
    const std::vector<std::string> lines = Lines(Read(folder / "contents.txt"));
    std::size_t at = 0;
    int headings = 0;
    for (const std::string& line : lines)
        if (line.find("No.") != std::string::npos && line.find("Name") != std::string::npos &&
            line.find("In bank") != std::string::npos)
            ++headings;
    EXPECT_EQ(headings, pages);
    for (std::size_t row = 0; row < names.size(); ++row) {
        SCOPED_TRACE(row + 1);
        const std::string number = std::to_string(row + 1);
        const std::string name =
            names[row].empty() ? "" : "Pad & <Str\xC3\xA9ng> " + number + " Big Lush Choir";  // as UTF-8
        bool found = false;
        for (; at < lines.size() && !found; ++at) {
            const std::string line = Trimmed(lines[at]);
            const bool numbered = line.rfind(number + " ", 0) == 0 || line == number;
            found = numbered && (name.empty() ? line == number : line.find(name) != std::string::npos);
        }
        ASSERT_TRUE(found) << "not found in order in:\n" << Read(folder / "contents.txt");
    }
}
