// The program's saves on the simulated disk: the real export (writer,
// atomic file, read-back), the plan and the contents list, each stopped by a
// crash after each call of the file layer: every state the disk may then
// hold leaves the target with exactly its old bytes or exactly its new ones
// (a new target: no file, or the new file whole); once the save has
// reported success, only the new ones; once it has reported a failure, only
// the old ones. The same with each call made to fail in turn.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "contents_list.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"
#include "plan_file.h"
#include "simulated_disk.h"

using namespace pc3;

namespace {

using simulated_disk::Bytes;

const std::string Folder = "/banks";

// Past this many states after one call, a sample is checked instead.
constexpr std::size_t AllStatesUpTo = 4096;
constexpr std::size_t SampledStates = 1000;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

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

// A plan of 400 rows (about 5 blocks) and one of a single row.
plan::Plan PlanOfRows(std::size_t count) {
    plan::Plan plan;
    plan.banks = {"/banks/A.PC3", "/banks/B.PC3"};
    for (std::size_t i = 0; i < count; ++i) {
        plan::PlanRow row;
        row.blank = i % 7 == 3;
        row.bank = i % 2;
        row.position = i;
        row.fingerprint = {i * 0x9E3779B97F4A7C15ull, ~i};
        row.name = "Program " + std::to_string(i);
        plan.rows.push_back(row);
    }
    return plan;
}

plan::ContentsList ContentsOfRows(std::size_t count) {
    plan::ContentsList list;
    list.title = "GIG.PC3";
    list.date = "2026-12-31";
    list.showBanks = true;
    for (std::size_t i = 0; i < count; ++i)
        list.rows.push_back({i % 5 == 2, "Strings & <Pads>", "A.PC3", static_cast<std::int32_t>(i + 1)});
    return list;
}

// One way the program saves a file: where, the bytes there before, the
// bytes it writes, and the save itself.
struct Save {
    std::string target;
    Bytes old;
    Bytes fresh;
    std::function<platform::MaybeFailure()> run;
};

const Save& TheSave(const std::string& what) {
    static const NewBank small(false), large(true);
    static const auto exportOf = [](const NewBank& bank) {
        const std::string target = "/banks/EXPORT.PC3";
        return Save{target, bank_builder::MakeExampleBank(), bank.bytes, [target, &bank] {
                        return pc3::WritePC3File(target, pc3::ProgramObjectType, bank.entries, bank.objects, 1);
                    }};
    };
    static const auto planSave = [] {
        const std::string target = "/banks/GIG.vplan";
        const plan::Plan plan = PlanOfRows(400);
        return Save{target, BytesOf(plan::PlanText(PlanOfRows(1), target)), BytesOf(plan::PlanText(plan, target)),
                    [target, plan] { return plan::WritePlanFile(plan, target); }};
    };
    static const auto contentsSave = [] {
        const std::string target = "/banks/GIG.html";
        const plan::ContentsList list = ContentsOfRows(300);
        const auto format = plan::ContentsFormat::Html;
        return Save{target, BytesOf(plan::ContentsText(ContentsOfRows(1), format)),
                    BytesOf(plan::ContentsText(list, format)),
                    [target, list, format] { return plan::WriteContentsFile({list}, format, target); }};
    };
    static const Save smallExport = exportOf(small), largeExport = exportOf(large), plan = planSave(),
                      contents = contentsSave();
    if (what == "LargeExport") return largeExport;
    if (what == "Plan") return plan;
    if (what == "ContentsList") return contents;
    return smallExport;
}

// Saves onto a fresh disk, with the old file at the target if `existing`,
// making the call `failing` fail if given; every call recorded.
platform::MaybeFailure SaveOnFreshDisk(const Save& save, bool existing, std::optional<std::size_t> failing = std::nullopt) {
    simulated_disk::Reset();
    simulated_disk::MakeFolder(Folder);
    if (existing) simulated_disk::PutFile(save.target, save.old);
    if (failing) simulated_disk::FailCall(*failing, "planned failure");
    simulated_disk::StartRecording();
    return save.run();
}

struct Explored {
    std::size_t crashPoints = 0;
    std::size_t states = 0;
};

// Checks every state after every recorded call; what is wrong, or "".
std::string CheckEveryCrash(const Save& save, bool existing, const platform::MaybeFailure& failure,
                            Explored& explored) {
    const auto& calls = simulated_disk::RecordedCalls();
    std::string wrong;
    for (std::size_t i = 0; i < calls.size() && wrong.empty(); ++i) {
        const bool returned = i + 1 == calls.size();  // the state the save left
        ++explored.crashPoints;
        explored.states += simulated_disk::ForEachCrashState(
            calls[i].after, AllStatesUpTo, SampledStates, i, [&](const simulated_disk::DiskView& view) {
                if (!wrong.empty()) return;
                const auto found = view.find(save.target);
                const bool isOld =
                    existing ? found != view.end() && found->second == save.old : found == view.end();
                const bool isNew = found != view.end() && found->second == save.fresh;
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

void Report(const std::string& what, const Explored& explored) {
    std::cout << what << ": " << explored.crashPoints << " crash points, " << explored.states << " states\n";
}

}  // namespace

// Outside the unnamed namespace: the tests made from the fixture are not in it.
struct Scenario {
    const char* save;  // SmallExport, LargeExport, Plan, ContentsList
    bool existing;     // an old file at the target
};

class CrashPoints : public ::testing::TestWithParam<Scenario> {
protected:
    const Save& TheSave() const { return ::TheSave(GetParam().save); }
};

static std::string Named(const ::testing::TestParamInfo<Scenario>& param) {
    return std::string(param.param.existing ? "Existing" : "New") + param.param.save;
}

static std::string Described(const Scenario& scenario) {
    return std::string(scenario.save) + (scenario.existing ? ", existing target" : ", new target");
}

static void PrintTo(const Scenario& scenario, std::ostream* out) { *out << Described(scenario); }

TEST_P(CrashPoints, EveryCrashDuringASuccessfulSave) {
    const bool existing = GetParam().existing;
    const platform::MaybeFailure failure = SaveOnFreshDisk(TheSave(), existing);
    ASSERT_FALSE(failure) << platform::Describe(*failure);
    ASSERT_EQ(simulated_disk::FileBytes(TheSave().target), TheSave().fresh);
    Explored explored;
    EXPECT_EQ(CheckEveryCrash(TheSave(), existing, failure, explored), "");
    Report(Described(GetParam()), explored);
}

// Each call of a successful save fails in turn. A failure is reported with
// the system's reason, naming the target (the export's read-back may
// instead say what it found), unless the call was one whose failure harms
// nothing (closing the export's file read back).
// The folder's sync after the rename is left out: the target is already
// replaced then, and the save reports success (see AtomicFile::Replace).
TEST_P(CrashPoints, EveryCrashAfterAFailedCall) {
    const bool existing = GetParam().existing;
    SaveOnFreshDisk(TheSave(), existing);
    std::vector<std::string> calls;
    for (const simulated_disk::Call& call : simulated_disk::RecordedCalls()) calls.push_back(call.what);

    Explored explored;
    for (std::size_t failing = 0; failing < calls.size(); ++failing) {
        if (calls[failing].rfind("SyncFolder", 0) == 0) continue;
        SCOPED_TRACE("failing call " + std::to_string(failing) + ": " + calls[failing]);
        const platform::MaybeFailure failure = SaveOnFreshDisk(TheSave(), existing, failing);
        if (failure) {
            const bool readBack = failure->step == platform::Step::ReadingBack;
            EXPECT_TRUE(readBack || failure->reason == "planned failure") << platform::Describe(*failure);
            EXPECT_EQ(failure->path, TheSave().target);
        } else {
            EXPECT_EQ(calls[failing], "Close");
        }
        EXPECT_EQ(CheckEveryCrash(TheSave(), existing, failure, explored), "");
    }
    Report(Described(GetParam()) + ", each call failing in turn", explored);
}

INSTANTIATE_TEST_SUITE_P(Target, CrashPoints,
                         ::testing::Values(Scenario{"SmallExport", false}, Scenario{"SmallExport", true},
                                           Scenario{"LargeExport", false}, Scenario{"LargeExport", true},
                                           Scenario{"Plan", false}, Scenario{"Plan", true},
                                           Scenario{"ContentsList", false}, Scenario{"ContentsList", true}),
                         Named);

// A target whose owner may write but not read it (0222) is replaced: the
// new file is written (and the export's read back) as its owner's alone,
// and takes the old one's permissions only as it takes its place. A new
// target takes those of any new file.
TEST(CrashPoints, TheNewFileTakesTheTargetsPermissionsLast) {
    for (const char* what : {"SmallExport", "Plan", "ContentsList"}) {
        const Save& save = TheSave(what);
        for (const std::uint32_t mode : {0222u, 0640u, 0604u}) {
            SCOPED_TRACE(std::string(what) + " " + std::to_string(mode));
            simulated_disk::Reset();
            simulated_disk::MakeFolder(Folder);
            simulated_disk::PutFile(save.target, save.old, mode);
            const platform::MaybeFailure failure = save.run();
            ASSERT_FALSE(failure) << platform::Describe(*failure);
            EXPECT_EQ(simulated_disk::FileBytes(save.target), save.fresh);
            EXPECT_EQ(simulated_disk::FileMode(save.target), mode);
        }
        simulated_disk::Reset();
        simulated_disk::MakeFolder(Folder);
        ASSERT_FALSE(save.run());
        EXPECT_EQ(simulated_disk::FileMode(save.target), 0644u);
    }
}
