// The real export (writer, atomic file, read-back) on the simulated disk,
// stopped by a crash after each call of the file layer: every state the
// disk may then hold leaves the target with exactly its old bytes or
// exactly its new ones (a new target: no file, or the new file whole); once
// the export has reported success, only the new ones; once it has reported
// a failure, only the old ones. The same with each call made to fail in
// turn.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"
#include "simulated_disk.h"

using namespace pc3;

namespace {

using simulated_disk::Bytes;

const std::string Folder = "/banks";
const std::string Target = "/banks/EXPORT.PC3";

// Past this many states after one call, a sample is checked instead.
constexpr std::size_t AllStatesUpTo = 4096;
constexpr std::size_t SampledStates = 1000;

// Programs numbered from 1: exported in file order they give the same bytes
// again. The small bank spans two 4 KiB blocks, so that every state after
// every call is checked; the large one 17, so that the states after its
// writing are sampled.
struct NewBank {
    explicit NewBank(bool large) {
        std::vector<Bytes> records = {bank_builder::MakeRecord(0x8A, 1, "Lead", 100),
                                      bank_builder::MakeRecord(0x8A, 2, "Pad", 2600),
                                      bank_builder::MakeRecord(0x8A, 3, "Bass", 3000)};
        for (std::int32_t number = 4; large && number <= 20; ++number)
            records.push_back(bank_builder::MakeRecord(0x8A, number, "Strings", 3500));
        bytes = bank_builder::MakeBank(records);
        pc3::ReadPC3Bytes(bytes.data(), bytes.size(), pc3::ProgramObjectType, objects);
        for (std::size_t i = 0; i < objects.GetCount(); ++i) entries.push_back(static_cast<std::int32_t>(i));
    }
    Bytes bytes;
    PC3ObjectArray objects;
    std::vector<std::int32_t> entries;
};

// Which bank the running test exports.
bool LargeBank = false;

const NewBank& New() {
    static const NewBank small(false), large(true);
    return LargeBank ? large : small;
}

const Bytes& Old() {
    static const Bytes bytes = bank_builder::MakeExampleBank();
    return bytes;
}

// Exports onto a fresh disk, with the old file at the target if
// `existing`, making the call `failing` fail if given; every call recorded.
platform::MaybeFailure Export(bool existing, std::optional<std::size_t> failing = std::nullopt) {
    simulated_disk::Reset();
    simulated_disk::MakeFolder(Folder);
    if (existing) simulated_disk::PutFile(Target, Old());
    if (failing) simulated_disk::FailCall(*failing, "planned failure");
    simulated_disk::StartRecording();
    return pc3::WritePC3File(Target, pc3::ProgramObjectType, New().entries, New().objects, 1);
}

struct Explored {
    std::size_t crashPoints = 0;
    std::size_t states = 0;
};

// Checks every state after every recorded call; what is wrong, or "".
std::string CheckEveryCrash(bool existing, const platform::MaybeFailure& failure, Explored& explored) {
    const auto& calls = simulated_disk::RecordedCalls();
    std::string wrong;
    for (std::size_t i = 0; i < calls.size() && wrong.empty(); ++i) {
        const bool returned = i + 1 == calls.size();  // the state the export left
        ++explored.crashPoints;
        explored.states += simulated_disk::ForEachCrashState(
            calls[i].after, AllStatesUpTo, SampledStates, i, [&](const simulated_disk::DiskView& view) {
                if (!wrong.empty()) return;
                const auto found = view.find(Target);
                const bool isOld = existing ? found != view.end() && found->second == Old() : found == view.end();
                const bool isNew = found != view.end() && found->second == New().bytes;
                std::string problem;
                if (!isOld && !isNew)
                    problem = found == view.end() ? "no file at the target" : "a target of neither old nor new bytes";
                else if (returned && !failure && !isNew)
                    problem = "success reported, but the old target may come back";
                else if (returned && failure && !isOld)
                    problem = "failure reported (" + platform::Describe(*failure) + "), but the target may be the new file";
                if (!problem.empty()) wrong = "after call " + std::to_string(i) + " (" + calls[i].what + "): " + problem;
            });
    }
    return wrong;
}

void Report(const char* what, const Explored& explored) {
    std::cout << what << ": " << explored.crashPoints << " crash points, " << explored.states << " states\n";
}

}  // namespace

// Outside the unnamed namespace: the tests made from the fixture are not in it.
struct Scenario {
    bool existing;  // an old file at the target
    bool large;
};

class CrashPoints : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override { LargeBank = GetParam().large; }
    void TearDown() override { LargeBank = false; }
};

static std::string Named(const ::testing::TestParamInfo<Scenario>& param) {
    return std::string(param.param.existing ? "Existing" : "New") + (param.param.large ? "Large" : "Small");
}

static std::string Described(const Scenario& scenario) {
    return std::string(scenario.existing ? "existing target, " : "new target, ") +
           (scenario.large ? "large bank" : "small bank");
}

TEST_P(CrashPoints, EveryCrashDuringASuccessfulExport) {
    const bool existing = GetParam().existing;
    const platform::MaybeFailure failure = Export(existing);
    ASSERT_FALSE(failure) << platform::Describe(*failure);
    ASSERT_EQ(simulated_disk::FileBytes(Target), New().bytes);
    Explored explored;
    EXPECT_EQ(CheckEveryCrash(existing, failure, explored), "");
    Report(Described(GetParam()).c_str(), explored);
}

// Each call of a successful export fails in turn. A failure is reported
// with the system's reason, naming the target (the read-back may instead
// say what it found), unless the call was one whose failure harms nothing
// (closing the file read back).
// The folder's sync after the rename is left out: the target is already
// replaced then, and the export reports success (see AtomicFile::Replace).
TEST_P(CrashPoints, EveryCrashAfterAFailedCall) {
    const bool existing = GetParam().existing;
    Export(existing);
    std::vector<std::string> calls;
    for (const simulated_disk::Call& call : simulated_disk::RecordedCalls()) calls.push_back(call.what);

    Explored explored;
    for (std::size_t failing = 0; failing < calls.size(); ++failing) {
        if (calls[failing].rfind("SyncFolder", 0) == 0) continue;
        SCOPED_TRACE("failing call " + std::to_string(failing) + ": " + calls[failing]);
        const platform::MaybeFailure failure = Export(existing, failing);
        if (failure) {
            const bool readBack = failure->step == platform::Step::ReadingBack;
            EXPECT_TRUE(readBack || failure->reason == "planned failure") << platform::Describe(*failure);
            EXPECT_EQ(failure->path, Target);
        } else {
            EXPECT_EQ(calls[failing], "Close");
        }
        EXPECT_EQ(CheckEveryCrash(existing, failure, explored), "");
    }
    Report((Described(GetParam()) + ", each call failing in turn").c_str(), explored);
}

INSTANTIATE_TEST_SUITE_P(Target, CrashPoints,
                         ::testing::Values(Scenario{false, false}, Scenario{true, false}, Scenario{false, true},
                                           Scenario{true, true}),
                         Named);

// A target whose owner may write but not read it (0222) is replaced: the
// new file is written and read back as its owner's alone, and takes the
// old one's permissions only as it takes its place. A new target takes
// those of any new file.
TEST(CrashPoints, TheNewFileTakesTheTargetsPermissionsLast) {
    for (const std::uint32_t mode : {0222u, 0640u, 0604u}) {
        SCOPED_TRACE(mode);
        simulated_disk::Reset();
        simulated_disk::MakeFolder(Folder);
        simulated_disk::PutFile(Target, Old(), mode);
        const platform::MaybeFailure failure =
            pc3::WritePC3File(Target, pc3::ProgramObjectType, New().entries, New().objects, 1);
        ASSERT_FALSE(failure) << platform::Describe(*failure);
        EXPECT_EQ(simulated_disk::FileBytes(Target), New().bytes);
        EXPECT_EQ(simulated_disk::FileMode(Target), mode);
    }
    simulated_disk::Reset();
    simulated_disk::MakeFolder(Folder);
    ASSERT_FALSE(pc3::WritePC3File(Target, pc3::ProgramObjectType, New().entries, New().objects, 1));
    EXPECT_EQ(simulated_disk::FileMode(Target), 0644u);
}
