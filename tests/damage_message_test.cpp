// The sorter window's message about a damaged source file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_builder.h"
#include "damage_message.h"
#include "pc3_format.h"

using namespace pc3;

namespace {

constexpr pc3::ObjectKind Programs = pc3::ObjectKind::Programs;
constexpr pc3::ObjectKind Setups = pc3::ObjectKind::Setups;

// The 4 is the number of data bytes after the name, so two records with names of equal length have
// equal sizes.
bank_builder::Bytes Record(std::uint32_t type, const std::string& name) { return bank_builder::MakeRecord(type, 1, name, 4); }

// A record of the type whose name fills it to the end, without a zero byte.
bank_builder::Bytes Unterminated(std::uint32_t type) {
    bank_builder::Bytes record = Record(type, "Open");
    // Five bytes are the zero byte plus the four data bytes that Record asks for, so this number
    // has to change together with the 4 there.
    record.resize(record.size() - 5);  // drop the zero byte and the data
    // The length field must shrink with the record. With the old value it would still claim five
    // bytes that now belong to whatever follows, and the case would no longer be about a missing
    // zero byte alone.
    bank_builder::SetLengthField(record, static_cast<std::uint32_t>(record.size()));
    return record;
}

}  // namespace

// Each bank is built in memory, read for one kind of object, and its whole message compared. Only
// the kind being read matters for names: two unterminated Programs give no message in Setups mode.
// A stop, however, is reported in either mode.
TEST(DamageMessage, SaysWhereAndWhyReadingStoppedAndWhatIsListed) {
    const bank_builder::Bytes p = Record(0x8A, "Piano"), s = Record(0x9B, "Split"), open = Unterminated(0x8A);
    bank_builder::Bytes pastEnd = Record(0x8A, "Cut");
    // The claimed 999 bytes reach far beyond the end of these small banks, so reading stops at the
    // start of this record and does not list it.
    bank_builder::SetLengthField(pastEnd, 999);
    // Offset of the third record: 36 bytes come before the first one, then two records of equal
    // size. Doubling p also fits the bank that begins with p and s, because Piano and Split both
    // have five letters.
    const std::string afterTwo = std::to_string(36 + 2 * p.size());
    const struct {
        const char* what;
        bank_builder::Bytes file;
        pc3::ObjectKind mode;
        std::string message;
    } cases[] = {
        {"sound", bank_builder::MakeBank({p, s, p}), Programs, ""},
        {"record past the end", bank_builder::MakeBank({p, s, pastEnd}, false), Programs,
         "This file is damaged: reading stopped at byte " + afterTwo +
             " (a record running past the end of the file). 1 Program was read and is listed."},
        {"the other kind counted", bank_builder::MakeBank({p, p, pastEnd}, false), Setups,
         "This file is damaged: reading stopped at byte " + afterTwo +
             " (a record running past the end of the file). No Setups were read."},
        {"truncated head", bank_builder::MakeBank({p, p, {1, 2, 3}}, false), Programs,
         "This file is damaged: reading stopped at byte " + afterTwo +
             " (a truncated record head). 2 Programs were read and are listed."},
        {"not a PC3 file", {'c', 'o', 'o', 'l'}, Programs,
         "This file is damaged: reading stopped at byte 0 (not a PC3 file: it does not begin with COOL). No Programs "
         "were read."},
        {"one name without its zero byte", bank_builder::MakeBank({p, p, open}), Programs,
         "This file is damaged: the name in the record at byte " + afterTwo +
             " has no ending zero byte; it is listed as far as its record goes. 3 Programs were read and are listed."},
        {"names of the other kind are not read", bank_builder::MakeBank({p, open, open}), Setups, ""},
        {"names, then a stop", bank_builder::MakeBank({p, open, open, pastEnd}, false), Programs,
         "This file is damaged: reading stopped at byte " + std::to_string(36 + p.size() + 2 * open.size()) +
             " (a record running past the end of the file). Before that, 2 names have no ending zero byte, the first "
             "in the record at byte " +
             std::to_string(36 + p.size()) + "; they are listed as far as their records go. 3 Programs were read and "
                                             "are listed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PC3ObjectArray objects;
        // Reading fills objects with records of the requested type only, and their count goes into
        // the message. For p, s and pastEnd in Programs mode it is 1, since s is a Setup.
        const pc3::PC3ReadReport report =
            pc3::ReadPC3Bytes(c.file.data(), c.file.size(), pc3::TypeByte(c.mode), objects);
        EXPECT_EQ(DamageMessage(report, c.mode, objects.GetCount()), c.message);
    }
}

// A failure to open the file is not damage, so the message stays empty even though no object was
// read.
TEST(DamageMessage, NothingForAFileThatDidNotOpen) {
    pc3::PC3ReadReport report;
    report.failure = platform::Failure{platform::Step::Opening, "MISSING.PC3", "No such file or directory", 2};
    EXPECT_EQ(DamageMessage(report, pc3::ObjectKind::Programs, 0), "");
}
