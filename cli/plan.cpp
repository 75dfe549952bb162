// plan: each row of a plan as found again in its banks now.
#include "commands.h"
#include "contents.h"
#include "csv_field.h"
#include "name_text.h"
#include "plan_reading.h"

namespace cli {

namespace {

// Both forms of output come from the same resolved readings. Lost rows are printed like the others
// and otherwise show only in the exit status, so a failing status still comes with every row.
int PrintPlan(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.Has("csv") && line.Has("html")) {
        err << Program << ": --csv and --html exclude each other\n";
        return ExitUsage;
    }
    const std::string& path = line.parameters[0];
    const std::optional<std::vector<session::PlanReading>> readings = ReadPlanAndBanks(path, line, err);
    // ReadPlanAndBanks has already written the reason to err. A bank that cannot be read does not
    // end here: it comes back as missing rows.
    if (!readings) return ExitUsage;
    // A plan of both kinds: each row's kind in a first column, and each kind
    // under its heading on the page.
    const bool bothKinds = readings->size() > 1;

    if (line.Has("html")) {
        std::vector<plan::ContentsList> lists;
        for (const session::PlanReading& reading : *readings) {
            lists.push_back(session::PlanContents(path, reading));
            lists.back().heading = pc3::KindName(reading.plan.kind);
        }
        out << plan::ContentsText(lists, plan::ContentsFormat::Html);
        return AnyLost(*readings) ? ExitFailed : ExitSuccess;
    }
    const bool csv = line.Has("csv");
    const NameForm form = NameFormOf(line);
    const char separator = csv ? ',' : '\t';
    if (csv) out << (bothKinds ? "kind," : "") << "slot,status,bank,number,name\n";
    for (const session::PlanReading& reading : *readings) {
        // resolved.entry below is an index into these objects, so it must be used with the banks
        // of the same reading.
        const pc3::PC3ObjectArray& objects = reading.banks->Objects();
        const plan::Resolution& resolution = reading.rows.resolution;
        // resolution.rows and plan.rows run in parallel: one index gives a row's result and what
        // was planned. It starts anew for each kind, so the slot numbers do too.
        for (std::size_t row = 0; row < resolution.rows.size(); ++row) {
            const plan::ResolvedRow& resolved = resolution.rows[row];
            const plan::PlanRow& planned = reading.plan.rows[row];
            std::string bank, number, name;
            // A blank row names no bank, so planned.bank is not used as an index for it and all
            // three texts stay empty.
            if (!planned.blank) {
                bank = reading.bankNames[planned.bank];
                name = planned.name;
            }
            // A negative entry means that no object was found: the number stays empty and the name
            // is the plan's. Otherwise the object's present name replaces the planned one.
            if (resolved.entry >= 0) {
                const pc3::PC3Object& object = objects[static_cast<std::size_t>(resolved.entry)];
                number = std::to_string(object.number);
                name = std::string(object.name);
            }
            if (bothKinds) out << pc3::KindName(reading.plan.kind) << separator;
            // Five fields are written even when some are empty: a blank first row gives 1, its
            // status word and three empty fields.
            out << row + 1 << separator << plan::StatusWord(resolved.status) << separator
                << (csv ? plan::CsvField(bank) : BankText(bank, form)) << separator << number << separator
                << (csv ? CsvName(name, form) : NameText(name, form)) << "\n";
        }
    }
    return AnyLost(*readings) ? ExitFailed : ExitSuccess;
}

}  // namespace

const Command PlanCommand{
    "plan",
    "prints each row of PLAN as found again in its banks now: its slot\n"
    "number, its status (same, moved, changed, missing or blank), its\n"
    "bank, the object's stored number there and its name, tab-separated.\n"
    "--csv prints the same as CSV with the header line\n"
    "slot,status,bank,number,name; --html prints the contents list page\n"
    "to print. A plan of both kinds prints each row's kind (Programs or\n"
    "Setups) first, in a column \"kind\" of its own, the Programs first.\n"
    "Exit status 1 when a row is changed or missing.\n"
    "--bank N=PATH reads the plan's bank N from PATH.\n",
    {{"csv", nullptr, nullptr}, {"html", nullptr, nullptr}, RawNamesOption, {"bank", "N=PATH", nullptr}},
    {{"PLAN", false}},
    false,
    PrintPlan,
};

}  // namespace cli
