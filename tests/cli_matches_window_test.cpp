// velmorin-cli gives exactly what the window gives for the same bank and the
// same choices: the same listing, and the same exported bytes.
#include <wx/listctrl.h>

#include <fstream>
#include <sstream>

#include "gui_fixture.h"
#include "pc3_format.h"
#include "pc3_writer.h"
#include "velmorin_cli.h"
#include "velmorin_dialog.h"

using namespace cli;

namespace {

// Binary mode keeps the bytes as stored, which comparing two exports needs. A file that cannot be
// opened gives an empty vector, so both exports are asserted to have succeeded before their files
// are read.
bank_builder::Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bank_builder::Bytes(std::istreambuf_iterator<char>(in), {});
}

// The same bit serves as state and mask, so the call adds this row to the selection and leaves its
// other states alone.
void Select(wxListCtrl* list, long row) { list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }

using CliMatchesWindowTest = SessionTest;

}  // namespace

TEST_F(CliMatchesWindowTest, ListingAndExportAreTheWindows) {
    for (const pc3::ObjectKind kind : {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups}) {
        SCOPED_TRACE(pc3::KindName(kind));
        UseSource(bank_builder::MakeRandomBank(11, 80, 30, 300), kind);
        const std::vector<std::string> setups =
            kind == pc3::ObjectKind::Setups ? std::vector<std::string>{"--setups"} : std::vector<std::string>{};
        SorterWindow dialog(*session, path);
        auto* source = FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX");
        auto* destination = FindChild<wxListCtrl>(&dialog, "ID_DESTBOX");
        // Row 7 is selected below and position 8 exported, so the kind must have more rows than
        // that for the two sides to be comparable.
        ASSERT_GT(source->GetItemCount(), 10);

        std::string windowListing;
        for (long row = 0; row < source->GetItemCount(); ++row) {
            windowListing += std::to_string(row + 1) + "\t" + source->GetItemText(row, 0).ToStdString() + "\t" +
                             source->GetItemText(row, 1).utf8_string() + "\n";  // the names as the window shows them
        }
        std::vector<std::string> list{"list"};
        list.insert(list.end(), setups.begin(), setups.end());
        list.push_back(path);
        std::ostringstream out, err;
        ASSERT_EQ(RunVelmorinCli(list, out, err), 0);
        EXPECT_EQ(out.str(), windowListing);

        // In the window: copy source rows 7, 1 and 4, add a blank, copy all,
        // put a blank before row 2, and, the second time round, sort.
        for (bool sort : {false, true}) {
            SCOPED_TRACE(sort);
            // List rows count from 0 and command line positions from 1: rows 1, 4 and 7 are
            // positions 2, 5 and 8. Selecting 7 first must not matter, since the command line
            // below expects list order. The blank put in later at destination row 2 pushes 8 back,
            // which gives 2, 5, blank, 8, blank, all.
            for (long row : {7, 1, 4}) Select(source, row);
            Click(FindChild<wxWindow>(&dialog, "ID_B_COPY"));
            Click(FindChild<wxWindow>(&dialog, "ID_B_INSERT"));
            Click(FindChild<wxWindow>(&dialog, "ID_B_COPYALL"));
            Select(destination, 2);
            Click(FindChild<wxWindow>(&dialog, "ID_B_INSERT"));
            if (sort) Click(FindChild<wxWindow>(&dialog, "ID_B_SORT"));
            const std::string windowFile = path + ".window";
            ASSERT_FALSE(session->Export(windowFile));

            const std::string cliFile = path + ".cli";
            std::vector<std::string> exportLine{"export", "--force"};
            exportLine.insert(exportLine.end(), setups.begin(), setups.end());
            if (sort) exportLine.push_back("--sort");
            for (const char* item : {"2", "5", "blank", "8", "blank", "all"}) exportLine.push_back(item);
            // Bank and output path go in right after "export" and "--force", so with both options
            // on the line reads export --force BANK OUT --setups --sort 2 5 blank 8 blank all.
            exportLine.insert(exportLine.begin() + 2, {path, cliFile});
            std::ostringstream ignored;
            ASSERT_EQ(RunVelmorinCli(exportLine, ignored, ignored), 0) << ignored.str();

            EXPECT_EQ(ReadAll(cliFile), ReadAll(windowFile));
            std::remove(windowFile.c_str());
            std::remove(cliFile.c_str());
            while (destination->GetItemCount() > 0) {  // empty the destination for the next round
                Select(destination, 0);
                Click(FindChild<wxWindow>(&dialog, "ID_B_REMOVE"));
            }
            // Without clearing the selected bit, a row left selected in the source could join rows
            // 1, 4 and 7 in the next round's copy.
            for (long row = 0; row < source->GetItemCount(); ++row) source->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        }
    }
}
