// What replacing a target would lose, when the target cannot be read whole:
// on the simulated disk, a file its owner cannot read and a read that fails
// partway both say so, with the counts of what was read before.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "simulated_disk.h"
#include "target_losses.h"

namespace {

const std::string Folder = "/banks";
const std::string Target = "/banks/TARGET.PC3";

// 40 Setups of 8 KiB: the reader's buffer takes them in three reads.
simulated_disk::Bytes SetupsBank() {
    std::vector<simulated_disk::Bytes> records;
    for (std::int32_t number = 1; number <= 40; ++number)
        records.push_back(bank_builder::MakeRecord(0x9B, number, "Split", 8000));
    return bank_builder::MakeBank(records);
}

pc3::TargetLosses LossesOfExportingNothing() {
    const pc3::PC3ObjectArray none;
    return pc3::FindTargetLosses(Target, {{pc3::ProgramObjectType, {}, none}});
}

// The index, among the calls FindTargetLosses makes, of its second read.
std::size_t SecondRead() {
    simulated_disk::Reset();
    simulated_disk::MakeFolder(Folder);
    simulated_disk::PutFile(Target, SetupsBank());
    simulated_disk::StartRecording();
    static_cast<void>(LossesOfExportingNothing());
    const auto& calls = simulated_disk::RecordedCalls();
    std::size_t reads = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].what.rfind("ReadUpTo", 0) == 0 && ++reads == 2) return i;
    ADD_FAILURE() << "fewer than two reads";
    return 0;
}

}  // namespace

TEST(TargetReadFailure, IsALossWithTheReasonAndWhatWasRead) {
    const std::size_t secondRead = SecondRead();
    const struct {
        const char* what;
        std::uint32_t mode;
        bool failRead;
        platform::Step step;
        std::string reason;
        bool someSetupsCounted;
    } cases[] = {
        {"its owner cannot read it", 0200, false, platform::Step::Opening, std::strerror(EACCES), false},
        {"a read fails partway", 0644, true, platform::Step::Reading, "planned failure", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        simulated_disk::Reset();
        simulated_disk::MakeFolder(Folder);
        simulated_disk::PutFile(Target, SetupsBank(), c.mode);
        if (c.failRead) simulated_disk::FailCall(secondRead, "planned failure");
        const pc3::TargetLosses losses = LossesOfExportingNothing();
        ASSERT_TRUE(losses.unread);
        EXPECT_EQ(losses.unread->step, c.step);
        EXPECT_EQ(losses.unread->reason, c.reason);
        EXPECT_TRUE(losses.Any());
        EXPECT_EQ(losses.records.setups > 0, c.someSetupsCounted);
        EXPECT_LT(losses.records.setups, 40u);
    }

    // Read whole, the same file counts every Setup and is not unread.
    simulated_disk::Reset();
    simulated_disk::MakeFolder(Folder);
    simulated_disk::PutFile(Target, SetupsBank());
    const pc3::TargetLosses whole = LossesOfExportingNothing();
    EXPECT_FALSE(whole.unread);
    EXPECT_EQ(whole.records.setups, 40u);
}
