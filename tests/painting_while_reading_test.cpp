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
#include <fstream>
#include <functional>
#include <iterator>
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

class PaintingWhileReading : public WindowInputTest {
protected:
    // What the window did while `read` read `slow` from a FIFO named `name`
    // in the test's folder, through the command line's way in.
    struct Observed {
        bool painted = false;  // after each of two uncoverings
        int keysWhileReading = 0;
        int keysAfter = 0;
    };
    Observed ReadSlowly(const std::string& name, const bank_builder::Bytes& slow,
                        const std::function<void(const wxString& fifo)>& read) {
        const std::string fifo = folder / name;
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        Observed observed;
        Seen paints;
        bool reading = false;
        for (wxWindow* part : source->GetChildren())
            part->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
                if (reading) paints.Count();
                event.Skip();
            });
        dialog->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
            ++(reading ? observed.keysWhileReading : observed.keysAfter);
            event.Skip();
        });
        Pause();  // nothing left to paint before the read

        const wxRect screen = source->GetScreenRect();
        const x_requests::Area rows{screen.x, screen.y, screen.width, screen.height};
        const unsigned long window = x_requests::WindowOf(dialog->GetHandle());
        std::thread feeder([&] {
            const int out = open(fifo.c_str(), O_WRONLY);  // once the window opens it
            if (out < 0) return;
            const std::size_t half = slow.size() / 2;
            bool written = write(out, slow.data(), half) == static_cast<ssize_t>(half);
            x_requests::Connection display;
            if (display.Open()) {
                display.PressKey('x');
                display.AskToClose(window);
                // Twice: the second paint comes of an uncovering that reached
                // the window after the key and the close.
                observed.painted = true;
                for (int round = 0; round < 2; ++round) {
                    const std::size_t before = paints.Now();
                    display.Uncover(rows);
                    observed.painted = paints.WaitPast(before) && observed.painted;
                }
            }
            written = written && write(out, slow.data() + half, slow.size() - half) ==
                                     static_cast<ssize_t>(slow.size() - half);
            close(out);
            EXPECT_TRUE(written);
        });
        reading = true;
        read(wxString::FromUTF8(fifo));
        reading = false;
        feeder.join();
        Pause();  // what waited for the read
        return observed;
    }

    void ExpectOnlyPainted(const Observed& observed) {
        EXPECT_TRUE(observed.painted) << "the window did not repaint while the file was read";
        EXPECT_EQ(observed.keysWhileReading, 0) << "a key acted while the file was read";
        EXPECT_GE(observed.keysAfter, 1) << "the key never came";
        EXPECT_TRUE(dialog->IsShown()) << "the window closed while the file was read";
    }
};

TEST_F(PaintingWhileReading, ABankReadSlowlyIsListedAsAlwaysAndNothingActsMeanwhile) {
    ShowWindow(Bank("Listed ", 3));
    const bank_builder::Bytes slow = Bank("Slow ", 300);  // larger than the FIFO holds at once
    ExpectOnlyPainted(ReadSlowly("slow.pc3", slow, [&](const wxString& fifo) {
        dialog->AddSourceFiles(wxArrayString(1, fifo));
    }));
    ASSERT_EQ(source->GetItemCount(), 303);
    EXPECT_EQ(source->GetItemText(3, 1), wxT("Slow 0"));
    EXPECT_EQ(source->GetItemText(302, 1), wxT("Slow 299"));
    EXPECT_EQ(session->Current().DestinationOrder().Count(), 0);
}

// The plan file itself read slowly; the bank it names is a regular file.
TEST_F(PaintingWhileReading, APlanReadSlowlyOpensAsAlwaysAndNothingActsMeanwhile) {
    ShowWindow(Bank("Listed ", 3));
    bank_builder::Bytes plan;
    {
        session::Workspace made(pc3::ObjectKind::Programs);
        (void)made.AddSourceFile(path);
        (void)made.Current().Copy({2, 0}, order::NoRow);
        const std::string saved = folder / "made.vplan";
        ASSERT_FALSE(made.SavePlan(saved));
        std::ifstream in(saved, std::ios::binary);
        plan.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ExpectOnlyPainted(ReadSlowly("slow.vplan", plan, [&](const wxString& fifo) { dialog->OpenPlan(fifo); }));
    ASSERT_EQ(destination->GetItemCount(), 2);
    EXPECT_EQ(destination->GetItemText(0, 1), wxT("Listed 2"));
    EXPECT_EQ(destination->GetItemText(1, 1), wxT("Listed 0"));
    EXPECT_EQ(source->GetItemCount(), 3);  // the plan's bank is listed already
}

}  // namespace
