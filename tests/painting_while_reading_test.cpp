// The sorter window while a bank is read: it repaints what is uncovered, and
// no key or close acts until the read is done. The bank comes through a FIFO
// (files the command line names may be pipes) that a thread of the test
// fills in two parts, and between them uncovers the window and sends a key
// and a close with X requests of its own, as another program on the display
// would.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <wx/listctrl.h>

#include "gui_fixture.h"
#include "window_input.h"
#include "x_requests.h"

namespace {

bank_builder::Bytes Bank(const std::string& name, std::size_t count) {
    std::vector<bank_builder::Bytes> records;
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(bank_builder::MakeRecord(0x8A, static_cast<std::int32_t>(i + 1), name + std::to_string(i), 2000));
    return bank_builder::MakeBank(records);
}

// What the window did, counted on its own thread and waited for on the
// test's.
class Seen {
public:
    void Count() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++count_;
        }
        changed_.notify_all();
    }
    std::size_t Now() {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }
    // Whether the count passed `before` within the test's patience.
    bool WaitPast(std::size_t before) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return count_ > before; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t count_ = 0;
};

class PaintingWhileReading : public WindowInputTest {};

TEST_F(PaintingWhileReading, TheWindowRepaintsAndTakesNoInputUntilTheBankIsListed) {
    ShowWindow(Bank("Listed ", 3));
    const std::string fifo = folder / "slow.pc3";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const bank_builder::Bytes slow = Bank("Slow ", 300);  // larger than the FIFO holds at once

    Seen paints;
    bool reading = false;
    int keysWhileReading = 0;
    int keysAfter = 0;
    for (wxWindow* part : source->GetChildren())
        part->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
            if (reading) paints.Count();
            event.Skip();
        });
    dialog->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
        ++(reading ? keysWhileReading : keysAfter);
        event.Skip();
    });
    Pause();  // nothing left to paint before the read

    const wxRect screen = source->GetScreenRect();
    const x_requests::Area rows{screen.x, screen.y, screen.width, screen.height};
    const unsigned long window = x_requests::WindowOf(dialog->GetHandle());
    bool paintedFirst = false;
    bool paintedAgain = false;
    std::thread feeder([&] {
        const int out = open(fifo.c_str(), O_WRONLY);  // once the window opens it
        if (out < 0) return;
        const std::size_t half = slow.size() / 2;
        bool written = write(out, slow.data(), half) == static_cast<ssize_t>(half);
        x_requests::Connection display;
        if (display.Open()) {
            display.PressKey('x');
            display.AskToClose(window);
            // Twice: the second paint comes of an uncovering that reached the
            // window after the key and the close.
            for (bool* painted : {&paintedFirst, &paintedAgain}) {
                const std::size_t before = paints.Now();
                display.Uncover(rows);
                *painted = paints.WaitPast(before);
            }
        }
        written = written && write(out, slow.data() + half, slow.size() - half) ==
                                 static_cast<ssize_t>(slow.size() - half);
        close(out);
        EXPECT_TRUE(written);
    });

    reading = true;
    dialog->AddSourceFiles(wxArrayString(1, wxString::FromUTF8(fifo)));
    reading = false;
    feeder.join();
    Pause();  // what waited for the read

    EXPECT_TRUE(paintedFirst && paintedAgain) << "the window did not repaint while the bank was read";
    EXPECT_EQ(keysWhileReading, 0) << "a key acted while the bank was read";
    EXPECT_GE(keysAfter, 1) << "the key never came";
    EXPECT_TRUE(dialog->IsShown()) << "the window closed while the bank was read";
    ASSERT_EQ(source->GetItemCount(), 303);
    EXPECT_EQ(source->GetItemText(3, 1), wxT("Slow 0"));
    EXPECT_EQ(source->GetItemText(302, 1), wxT("Slow 299"));
    EXPECT_EQ(session->Current().DestinationOrder().Count(), 0);
}

}  // namespace
