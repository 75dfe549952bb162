// Runs GoogleTest inside a real, initialised toolkit (under Xvfb in the
// test run), so that tests build real windows and controls.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display (the build lists them).
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) return 1;
    wxInitAllImageHandlers();
    // A failed toolkit assertion fails the test instead of opening a dialog.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assertion in " << func << ": " << cond << " " << msg;
    });
    // Errors the program logs go to stderr, not to a dialog nobody closes.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
