// The plan reader on arbitrary text, and the writer on whatever it reads.
// The whole input is the text of a plan kept at /plans/gig.vplan. Checked on
// every input:
//   - a plan that cannot be read gives a failure in the step Reading whose
//     reason names the line;
//   - a plan that can be read, written and read again, is the same plan:
//     its mode, its banks (the same files: paths equal but for "." parts
//     and repeated or closing separators)
//     and every row, name bytes included;
//   - the text written from it, read and written again, is the same text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "plan_file.h"

namespace {

const std::string PlanPath = "/plans/gig.vplan";

// The parts of a path but its "." ones; a path's parts hold no separator.
std::filesystem::path WithoutDots(const std::string& path) {
    std::filesystem::path kept;
    for (const std::filesystem::path& part : std::filesystem::u8path(path))
        if (part != "." && !part.empty()) kept /= part;  // empty: after a separator at the end
    return kept;
}

bool SameBanks(const plan::Plan& one, const plan::Plan& other) {
    if (one.banks.size() != other.banks.size()) return false;
    for (std::size_t i = 0; i < one.banks.size(); ++i)
        if (WithoutDots(one.banks[i]) != WithoutDots(other.banks[i])) return false;
    return true;
}

bool SameRows(const plan::Plan& one, const plan::Plan& other) {
    if (one.rows.size() != other.rows.size()) return false;
    for (std::size_t i = 0; i < one.rows.size(); ++i) {
        const plan::PlanRow& a = one.rows[i];
        const plan::PlanRow& b = other.rows[i];
        if (a.blank != b.blank) return false;
        if (a.blank) continue;
        if (a.bank != b.bank || a.position != b.position || a.fingerprint != b.fingerprint || a.name != b.name)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::Expected<plan::Plan> read = plan::PlanFromText(text, PlanPath);
    if (!read) {
        FUZZ_CHECK(read.Error().step == platform::Step::Reading);
        FUZZ_CHECK(read.Error().reason.rfind("line ", 0) == 0);
        FUZZ_CHECK(read.Error().path == PlanPath);
        return 0;
    }
    for (const plan::PlanRow& row : read->rows) FUZZ_CHECK(row.blank || row.bank < read->banks.size());

    const std::string written = plan::PlanText(*read, PlanPath);
    const platform::Expected<plan::Plan> again = plan::PlanFromText(written, PlanPath);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->kind == read->kind);
    FUZZ_CHECK(SameBanks(*again, *read));
    FUZZ_CHECK(SameRows(*again, *read));
    FUZZ_CHECK(plan::PlanText(*again, PlanPath) == written);
    return 0;
}
