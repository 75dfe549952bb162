// Plans without a display: the text round trip, the plans that cannot be
// read, and finding each row's object again in its bank as it is now.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "contents_list.h"
#include "fingerprint.h"
#include "messages.h"
#include "pc3_reader.h"
#include "plan_file.h"
#include "plan_resolution.h"
#include "temp_folder.h"

using namespace session;
using namespace pc3;
using namespace plan;
using order::BlankSlot;

namespace {

constexpr std::uint8_t ProgramType = 0x8A;

// An object by its name and a content tag: equal tags, equal bytes from 8 on.
struct Made {
    std::string name;
    std::uint32_t content;
};

// The objects of a bank of these Programs, read from its bytes.
PC3ObjectArray Objects(const std::vector<Made>& made) {
    std::vector<bank_builder::Bytes> records;
    std::int32_t number = 1;
    for (const Made& each : made) {
        bank_builder::Record record;
        record.number = number++;  // the number is no part of the identity
        record.name = each.name;
        record.dataBytes = 6;
        record.field8 = each.content;
        records.push_back(bank_builder::MakeRecord(record));
    }
    const bank_builder::Bytes bank = bank_builder::MakeBank(records);
    PC3ObjectArray objects;
    (void)pc3::ReadPC3Bytes(bank.data(), bank.size(), ProgramType, objects);
    return objects;
}

PlanRow RowOf(const PC3ObjectArray& objects, std::size_t position) {
    PlanRow row;
    row.blank = false;
    row.position = position;
    row.fingerprint = FingerprintOf(objects[position]);
    row.name = std::string(objects[position].name);
    return row;
}

// Every byte a name can hold, 0x01 to 0xFF, in one name.
std::string EveryNameByte() {
    std::string name;
    for (int byte = 1; byte <= 0xFF; ++byte) name += static_cast<char>(byte);
    return name;
}

}  // namespace

// Every name byte, spaces at the ends, backslashes and an empty name come
// back as they were, and the text stays one readable UTF-8 line per row.
TEST(PlanFile, TextRoundTripKeepsEveryByteAndEveryRow) {
    TempFolder folder, elsewhere;
    const std::string planPath = folder / "gig.vplan";
    Plan plan;
    plan.kind = pc3::ObjectKind::Setups;
#ifdef _WIN32
    const std::string outside = elsewhere / "B \xC3\xA9.PC3";  // a backslash separates parts here
#else
    const std::string outside = elsewhere / "B \xC3\xA9\\x.PC3";
#endif
    plan.banks = {folder / "banks/A.PC3", outside};
    const std::vector<std::string> names = {EveryNameByte(), " Pad ", "C:\\x41", "", "\\xZZ", "Na\xEFve"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        PlanRow row;
        row.blank = false;
        row.bank = i % 2;
        row.position = i * 1000;
        row.fingerprint = {0x0123456789ABCDEFull * i, ~0ull - i};
        row.name = names[i];
        plan.rows.push_back(row);
        if (i == 2) plan.rows.emplace_back();  // a blank slot among them
    }

    const std::string text = PlanText(plan, planPath);
    EXPECT_EQ(text.rfind("velmorin-plan 1\nmode Setups\nbank banks/A.PC3\nbank ", 0), 0u) << text;
#ifndef _WIN32
    EXPECT_NE(text.find("\nbank " + elsewhere.Path() + "/B \xC3\xA9\\\\x.PC3\n"), std::string::npos) << text;
#endif
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n';
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "a raw control byte in the text";
    }
    EXPECT_EQ(lines, 2 + plan.banks.size() + plan.rows.size());
    // Spaces at the ends are escaped, so that an editor that trims lines keeps them.
    EXPECT_NE(text.find(" \\x20Pad\\x20\n"), std::string::npos) << text;
    // Control bytes are written in upper-case hex, as plans on disk hold them.
    EXPECT_NE(text.find("\\x1E\\x1F !"), std::string::npos) << text;
    EXPECT_NE(text.find("~\\x7F\\x80"), std::string::npos) << text;
    EXPECT_NE(text.find("\\x9E\\x9F\xC2\xA0"), std::string::npos) << text;

    const platform::Expected<Plan> read = PlanFromText(text, planPath);
    ASSERT_TRUE(read) << read.Error().reason;
    EXPECT_EQ(read->kind, pc3::ObjectKind::Setups);
    ASSERT_EQ(read->banks.size(), plan.banks.size());
    for (std::size_t bank = 0; bank < plan.banks.size(); ++bank)
        EXPECT_EQ(std::filesystem::u8path(read->banks[bank]), std::filesystem::u8path(plan.banks[bank]).lexically_normal());
    ASSERT_EQ(read->rows.size(), plan.rows.size());
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->rows[i].blank, plan.rows[i].blank);
        if (plan.rows[i].blank) continue;
        EXPECT_EQ(read->rows[i].bank, plan.rows[i].bank);
        EXPECT_EQ(read->rows[i].position, plan.rows[i].position);
        EXPECT_EQ(read->rows[i].fingerprint, plan.rows[i].fingerprint);
        EXPECT_EQ(read->rows[i].name, plan.rows[i].name);
    }

    // Written to a file and read back: the same text.
    ASSERT_FALSE(WritePlanFile(plan, planPath));
    const platform::Expected<Plan> fromFile = ReadPlanFile(planPath);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(PlanText(*fromFile, planPath), text);
}

// A plan of thousands of rows, far larger than one read of the file, is
// read whole.
TEST(PlanFile, ALargePlanIsReadWhole) {
    TempFolder folder;
    const std::string planPath = folder / "large.vplan";
    Plan plan;
    plan.banks = {folder / "A.PC3"};
    for (std::size_t i = 0; i < 5000; ++i) {
        PlanRow row;
        row.blank = i % 10 == 3;
        row.position = i;
        row.fingerprint = {i, ~i};
        row.name = "Strings " + std::to_string(i);
        plan.rows.push_back(row);
    }
    ASSERT_FALSE(WritePlanFile(plan, planPath));
    ASSERT_GT(std::filesystem::file_size(planPath), 2u << 16);
    const platform::Expected<Plan> read = ReadPlanFile(planPath);
    ASSERT_TRUE(read) << read.Error().reason;
    ASSERT_EQ(read->rows.size(), plan.rows.size());
    EXPECT_EQ(read->rows.back().name, plan.rows.back().name);
    EXPECT_EQ(PlanText(*read, planPath), PlanText(plan, planPath));
}

// What a person's editor may do to a plan is read as meant: line ends of
// Windows, a byte order mark, notes, empty lines, hex digits of either case.
TEST(PlanFile, ReadsWhatEditorsMakeOfIt) {
    const std::string text =
        "\xEF\xBB\xBFvelmorin-plan 1\r\n# my gig\r\nmode Programs\r\n\r\nbank A.PC3\r\n"
        "1 2 0123456789ABCDEF0123456789abcdef Grand Piano\r\nblank\r\n";
    const platform::Expected<Plan> plan = PlanFromText(text, "/gigs/gig.vplan");
    ASSERT_TRUE(plan) << plan.Error().reason;
    EXPECT_EQ(plan->banks, std::vector<std::string>{"/gigs/A.PC3"});
    ASSERT_EQ(plan->rows.size(), 2u);
    EXPECT_EQ(plan->rows[0].position, 1u);
    EXPECT_EQ(FingerprintHex(plan->rows[0].fingerprint), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(plan->rows[0].name, "Grand Piano");
    EXPECT_TRUE(plan->rows[1].blank);
}

// The plans of both kinds joined: one list of banks, each Setups row moved to
// its bank's line there, and read back as it was joined; one kind without
// rows leaves the other's plan as it is.
TEST(PlanFile, PlansOfBothKindsJoinTheirBanks) {
    const auto row = [](std::size_t bank, std::size_t position, const char* name) {
        return PlanRow{false, bank, position, Fingerprint{position, bank}, name};
    };
    Plan programs;
    programs.kind = ObjectKind::Programs;
    programs.banks = {"/b/A.PC3", "/b/GONE.PC3"};  // a bank not read, named by a Program only
    programs.rows = {row(1, 4, "Lost"), PlanRow{}, row(0, 0, "Piano")};
    Plan setups;
    setups.kind = ObjectKind::Setups;
    setups.banks = {"/b/A.PC3", "/b/B.PC3"};
    setups.rows = {row(1, 2, "Duo"), row(0, 1, "Gig")};

    const Plan joined = JoinedPlan(programs, setups, ObjectKind::Setups);
    ASSERT_TRUE(joined.HoldsBothKinds());
    EXPECT_EQ(joined.banks, (std::vector<std::string>{"/b/A.PC3", "/b/GONE.PC3", "/b/B.PC3"}));
    EXPECT_EQ(joined.OfKind(ObjectKind::Setups).rows[0].bank, 2u);
    EXPECT_EQ(joined.OfKind(ObjectKind::Setups).rows[1].bank, 0u);
    const platform::Expected<Plan> read = PlanFromText(PlanText(joined, "/b/gig.vplan"), "/b/gig.vplan");
    ASSERT_TRUE(read);
    EXPECT_EQ(PlanText(*read, "/b/gig.vplan"), PlanText(joined, "/b/gig.vplan"));
    EXPECT_EQ(read->OfKind(ObjectKind::Programs).rows.size(), 3u);
    EXPECT_EQ(read->OfKind(ObjectKind::Setups).rows[0].name, "Duo");

    const Plan alone = JoinedPlan(programs, Plan{ObjectKind::Setups, setups.banks, {}, std::nullopt}, ObjectKind::Setups);
    EXPECT_FALSE(alone.HoldsBothKinds());
    EXPECT_EQ(PlanText(alone, "/b/gig.vplan"), PlanText(programs, "/b/gig.vplan"));
    const Plan none = JoinedPlan(Plan{}, Plan{ObjectKind::Setups, {}, {}, std::nullopt}, ObjectKind::Setups);
    EXPECT_EQ(none.kind, ObjectKind::Setups);
}

// A plan that cannot be read: one failure naming the line and what is wrong.
TEST(PlanFile, BadPlansNameTheLineAndTheFault) {
    const std::string head = "velmorin-plan 1\nmode Programs\nbank A.PC3\n";
    const std::string print = " 0123456789abcdef0123456789abcdef";
    const struct {
        std::string text;
        std::string reason;  // how the failure's reason begins
    } cases[] = {
        {"", "line 1: not a plan"},
        {"COOL\n", "line 1: not a plan"},
        {"velmorin-plan 3\nmode Programs\n", "line 1: unknown version \"velmorin-plan 3\""},
        {"velmorin-plan 1\n", "line 1: no mode line"},
        {"velmorin-plan 1\nmode Drums\n", "line 2: unknown mode \"Drums\""},
        {"velmorin-plan 1\nblank\nmode Programs\n", "line 2: a row before the mode line"},
        {head + "mode Setups\n", "line 4: a second mode line"},
        {head + "blank\n1 1" + print.substr(0, 20) + " Pad\n", "line 5: a broken row"},
        {head + "1 0" + print + " Pad\n", "line 4: a broken row"},
        {head + "1 x" + print + " Pad\n", "line 4: a broken row"},
        {head + "1" + print + "\n", "line 4: a broken row"},
        {head + "Blank\n", "line 4: a broken row"},
        {head + "1 1" + print + " P\xC4\x80" + "d\n", "line 4: a broken name"},  // U+0100
        {head + "1 1" + print + " P\\qd\n", "line 4: a broken name"},
        {head + "1 1" + print + " P\\x00d\n", "line 4: a broken name"},
        {head + "1 1" + print + " P\xE9" + "d\n", "line 4: a broken name"},  // Latin-1, not UTF-8
        {head + "bank\n", "line 4: a broken bank line"},
        {head + "blank\n2 1" + print + " Pad\nbank B.PC3\n3 1" + print + " Pad\n",
         "line 7: bank 3 is past the list of banks (2)"},
        // Both kinds: one mode line of each, a row after one.
        {"velmorin-plan 2\nbank A.PC3\nmode Setups\nblank\nmode Setups\n", "line 5: a second mode line"},
        {"velmorin-plan 2\nbank A.PC3\nblank\nmode Programs\n", "line 3: a row before the mode line"},
        {"velmorin-plan 2\nbank A.PC3\n", "line 2: no mode line"},
        {"velmorin-plan 2\nbank A.PC3\nmode Programs\nblank\nmode Setups\n2 1" + print + " Pad\n",
         "line 6: bank 2 is past the list of banks (1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const platform::Expected<Plan> plan = PlanFromText(c.text, "gig.vplan");
        ASSERT_FALSE(plan);
        EXPECT_EQ(plan.Error().reason.rfind(c.reason, 0), 0u) << plan.Error().reason;
        EXPECT_EQ(PlanFailureMessage(plan.Error()), "The plan \"gig.vplan\" cannot be read: " + plan.Error().reason);
    }
}

// Each row against its bank as it is now, one case per rule.
TEST(PlanResolution, EachRowFindsItsObjectByTheRules) {
    const std::vector<Made> before = {{"Piano", 1}, {"Pad", 2}, {"Bass", 3}, {"Pad", 2}, {"Lead", 5}};
    using S = RowStatus;
    const struct {
        const char* what;
        std::vector<Made> now;
        std::size_t position;        // the plan row's object in `before`
        S status;
        std::int32_t entry;          // its object now, or BlankSlot
    } cases[] = {
        {"as it was", before, 2, S::Same, 2},
        {"moved", {{"Bass", 3}, {"Piano", 1}}, 0, S::Moved, 1},
        {"changed bytes, same name", {{"Lead", 9}, {"Piano", 7}}, 0, S::Changed, 1},
        {"changed at its place", {{"Piano", 8}, {"Piano", 7}}, 1 - 1, S::Changed, 0},
        {"changed, taken by name at its place", {{"Bass", 7}, {"Bass", 8}, {"Bass", 9}}, 2, S::Changed, 2},
        {"changed, first of the name elsewhere", {{"Bass", 7}, {"Bass", 8}}, 2, S::Changed, 0},
        {"renamed and changed", {{"Piano", 1}}, 4, S::Missing, BlankSlot},
        {"the bank shorter now", {{"Piano", 1}}, 3, S::Missing, BlankSlot},
        {"the bank empty now", {}, 0, S::Missing, BlankSlot},
        // Two identical objects: the recorded one while it is there, else the first.
        {"two identical, the second recorded", before, 3, S::Same, 3},
        {"two identical, moved", {{"Lead", 5}, {"Pad", 2}, {"Piano", 1}, {"Bass", 3}, {"Pad", 2}}, 3, S::Moved, 1},
        {"moved beats a name at its place", {{"Piano", 1}, {"Pad", 9}, {"Pad", 2}}, 1, S::Moved, 2},
    };
    const PC3ObjectArray planned = Objects(before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Plan plan;
        plan.banks = {"A.PC3"};
        plan.rows = {RowOf(planned, c.position)};
        const PC3ObjectArray now = Objects(c.now);
        const Resolution resolution = ResolvePlan(plan, {{true, 0, now.GetCount()}}, now);
        ASSERT_EQ(resolution.rows.size(), 1u);
        EXPECT_EQ(StatusWord(resolution.rows[0].status), std::string(StatusWord(c.status)));
        EXPECT_EQ(resolution.rows[0].entry, c.entry);
    }
}

// Several banks in one array, one unreadable, blanks kept: rows keep their
// numbers, and the message names what moved, changed and went missing.
TEST(PlanResolution, BanksApartAndTheMessage) {
    const PC3ObjectArray first = Objects({{"Piano", 1}, {"Pad", 2}});
    const PC3ObjectArray second = Objects({{"Organ", 3}});
    Plan plan;
    plan.banks = {"A.PC3", "B.PC3", "Gone.PC3"};
    plan.rows = {RowOf(first, 0), {}, RowOf(first, 1), RowOf(second, 0), RowOf(first, 0), RowOf(first, 1)};
    plan.rows[3].bank = 1;
    plan.rows[4].bank = 2;  // a bank that cannot be read now
    plan.rows[5].name = "Pad \"2\"\n\x1b[2J\\";  // not found by its bytes now: by name? no such name

    // Now: A holds Pad then Piano (moved), with Pad's bytes changed; B as it was.
    const PC3ObjectArray now = Objects({{"Pad", 9}, {"Piano", 1}, {"Organ", 3}});
    const Resolution resolution =
        ResolvePlan(plan, {{true, 0, 2}, {true, 2, 1}, {false, 0, 0}}, now);
    std::vector<std::string> statuses;
    for (const ResolvedRow& row : resolution.rows) statuses.push_back(StatusWord(row.status));
    EXPECT_EQ(statuses, (std::vector<std::string>{"moved", "blank", "changed", "same", "missing", "missing"}));
    EXPECT_EQ(resolution.Entries(), (std::vector<std::int32_t>{1, BlankSlot, 0, 2, BlankSlot, BlankSlot}));
    EXPECT_TRUE(resolution.AnyLost());
    EXPECT_EQ(ResolutionMessage(plan, resolution),
              "Moved in their bank, found by their bytes:\n"
              "  row 1 \"Piano\"\n"
              "Changed, taken by their name:\n"
              "  row 3 \"Pad\"\n"
              "Missing, now blank slots:\n"
              "  row 5 \"Piano\"\n"
              "  row 6 \"Pad \"2\"\\n\\x1b[2J\\\\\"");

    plan.rows = {RowOf(first, 0), {}};
    const Resolution found = ResolvePlan(plan, {{true, 0, 2}, {true, 2, 1}, {false, 0, 0}}, first);
    EXPECT_FALSE(found.AnyLost());
    EXPECT_EQ(ResolutionMessage(plan, found), "");
}

// A plan edited by hand: a line moved, one deleted, a blank added. The rows
// follow the lines, and each still finds its object.
TEST(PlanResolution, LinesEditedByHandMoveTheSlots) {
    const PC3ObjectArray objects = Objects({{"Piano", 1}, {"Pad", 2}, {"Bass", 3}});
    Plan plan;
    plan.banks = {"/banks/A.PC3"};
    plan.rows = {RowOf(objects, 0), RowOf(objects, 1), RowOf(objects, 2)};
    const std::string text = PlanText(plan, "/gigs/gig.vplan");
    const std::size_t bankLine = text.find("\nbank ");
    ASSERT_NE(bankLine, std::string::npos);
    const std::string head = text.substr(0, text.find('\n', bankLine + 1) + 1);
    std::vector<std::string> lines;
    for (std::size_t start = head.size(); start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Bass first, Piano's line deleted, a blank between.
    const std::string edited = head + lines[2] + "\nblank\n" + lines[1] + "\n";
    const platform::Expected<Plan> read = PlanFromText(edited, "/gigs/gig.vplan");
    ASSERT_TRUE(read) << read.Error().reason;
    const Resolution resolution = ResolvePlan(*read, {{true, 0, objects.GetCount()}}, objects);
    EXPECT_EQ(resolution.Entries(), (std::vector<std::int32_t>{2, BlankSlot, 1}));
    EXPECT_FALSE(resolution.AnyLost());
}

// The contents list: names escaped and in UTF-8, blanks as numbered empty
// rows, the bank column only with several banks, CSV quoted as list --csv.
// The cells of each row of the page's table, by row: as many as the heading
// has, whatever the row holds.
std::vector<std::size_t> CellsByRow(const std::string& html) {
    const auto count = [](std::string_view text, std::string_view what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    std::vector<std::size_t> cells;
    for (std::size_t start = 0; start < html.size();) {
        std::size_t end = html.find('\n', start);
        if (end == std::string::npos) end = html.size();
        const std::string_view line(html.data() + start, end - start);
        if (line.rfind("<thead><tr>", 0) == 0) cells.push_back(count(line, "</th>"));
        if (line.rfind("<tr>", 0) == 0) cells.push_back(count(line, "</td>"));
        start = end + 1;
    }
    return cells;
}

TEST(ContentsList, HtmlAndCsvShowEverySlot) {
    ContentsList list;
    list.title = "gig <1>.vplan";
    list.date = "2026-12-16";
    list.rows = {{false, "A&B <\xC9tude>", "x.PC3", 7}, {}, {false, "Pad, \"soft\"", "y.PC3", -3}};
    const std::string html = ContentsText(list, ContentsFormat::Html);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<title>gig &lt;1&gt;.vplan 2026-12-16</title>"), std::string::npos);
    EXPECT_NE(html.find("thead { display: table-header-group; }"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"slot\">1</td><td class=\"name\">A&amp;B &lt;\xC3\x89tude&gt;</td>"
                        "<td class=\"number\">7</td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td class=\"slot\">2</td><td class=\"name\">&nbsp;</td><td></td>"), std::string::npos);
    EXPECT_EQ(html.find("x.PC3"), std::string::npos);  // one bank: no bank column
    EXPECT_EQ(ContentsText(list, ContentsFormat::Csv),
              "slot,name,number\n1,A&B <\xC3\x89tude>,7\n2,,\n3,\"Pad, \"\"soft\"\"\",-3\n");

    EXPECT_EQ(CellsByRow(html), std::vector<std::size_t>(4, 3));

    list.showBanks = true;
    EXPECT_NE(ContentsText(list, ContentsFormat::Html).find("<td class=\"bank\">x.PC3</td>"), std::string::npos);
    EXPECT_EQ(CellsByRow(ContentsText(list, ContentsFormat::Html)), std::vector<std::size_t>(4, 4));
    EXPECT_EQ(ContentsText(list, ContentsFormat::Csv),
              "slot,name,bank,number\n1,A&B <\xC3\x89tude>,x.PC3,7\n2,,,\n3,\"Pad, \"\"soft\"\"\",y.PC3,-3\n");
}
