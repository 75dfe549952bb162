// One key typed in the filter of the real sorter window, on N source rows:
// a real key from the display's keyboard into the focused "Filter" field,
// timed until its handlers have run, the rows on screen are painted again
// and the toolkit is idle. Run under xvfb-run.
//   BM_WindowFilterKey/letter_*     a letter added: the rows shown narrow
//   BM_WindowFilterKey/backspace_*  the letter taken back: the rows shown widen
//   *_few_rows                      a word that one row in a thousand holds
//   *_most_rows                     a word that the other rows hold
// The key that undoes the timed one is typed off the clock. The counter
// key_ms is the time until the field's handlers have run (the key's way
// through the display included); the rest is painting.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/defs.h>

#include "bank_builder.h"
#include "session.h"
#include "temp_folder.h"
#include "window_session.h"

namespace {

// A word typed in the filter, and the letter that goes on it.
struct Word {
    const char* text;
    int letter;
};
const Word FewRows{"choi", 'r'};   // "Choir" names one row in a thousand
const Word MostRows{"pian", 'o'};  // "Piano" names the others

// `count` Programs of small records, named "Piano 17" or, one in a
// thousand, "Choir 17000"; written once per count.
const std::string& NamedBank(std::int32_t count) {
    static TempFolder folder;
    static std::map<std::int32_t, std::string> made;
    auto found = made.find(count);
    if (found != made.end()) return found->second;
    std::vector<bank_builder::Bytes> records;
    records.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        records.push_back(bank_builder::MakeRecord(0x8A, i, (i % 1000 == 0 ? "Choir " : "Piano ") + std::to_string(i), 24));
    const std::string path = folder.Path() + "/named-" + std::to_string(count) + ".pc3";
    if (!bank_builder::WriteBytes(path, bank_builder::MakeBank(records))) throw std::runtime_error("cannot write " + path);
    return made.emplace(count, path).first->second;
}

// A window on N source rows with `word` typed in its filter, and its
// letter too when the timed key is Backspace. Each iteration times the key
// and types the one that undoes it off the clock.
void BM_WindowFilterKey(benchmark::State& state, Word word, bool backspace) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    WindowSession window(NamedBank(count));
    window.FocusFilter();
    for (const char* c = word.text; *c != '\0'; ++c) window.TypeInFilter(*c);
    if (backspace) window.TypeInFilter(word.letter);
    Settle();
    const int timed = backspace ? WXK_BACK : word.letter;
    const int undo = backspace ? word.letter : WXK_BACK;
    double keySeconds = 0;
    for (auto _ : state) {
        const double key = window.TypeInFilter(timed);
        keySeconds += key;
        state.SetIterationTime(key + window.PaintLists() + Settle());
        window.TypeInFilter(undo);
        Settle();
    }
    state.counters["key_ms"] = benchmark::Counter(keySeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["shown"] = static_cast<double>(window.State().SourceRowCount());
}

}  // namespace

#define FILTER_BENCHMARK(name, word, backspace)                                                                     \
    BENCHMARK_CAPTURE(BM_WindowFilterKey, name, word, backspace)                                                             \
        ->Arg(1000)                                                                                                 \
        ->Arg(1000000)                                                                                              \
        ->UseManualTime()                                                                                           \
        ->Iterations(40)                                                                                            \
        ->Unit(benchmark::kMillisecond)

FILTER_BENCHMARK(letter_few_rows, FewRows, false);
FILTER_BENCHMARK(backspace_few_rows, FewRows, true);
FILTER_BENCHMARK(letter_most_rows, MostRows, false);
FILTER_BENCHMARK(backspace_most_rows, MostRows, true);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
