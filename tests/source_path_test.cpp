/*
 * Runs tables of examples through JoinedToFolder and IsPlanPath. The current folder and the
 * separator are passed in as arguments, so Windows and POSIX paths are both checked on either
 * platform.
 */
#include <gtest/gtest.h>

#include "path_names.h"
#include "plan_file.h"

using namespace plan;

// Nothing is tidied: `./` and `../` stay, and a folder that already ends in a separator gets a
// second one. `1:a.pc3` is joined because a digit is no drive letter, unlike `c:a.pc3`.
TEST(SourcePath, AbsoluteArgumentsStayAndOthersJoinTheCurrentFolder) {
    const struct {
        const char* argument;
        const char* cwd;
        char separator;
        const char* expected;
    } cases[] = {
        {"bank.pc3", "/home/user", '/', "/home/user/bank.pc3"},
        {"./bank.pc3", "/home/user", '/', "/home/user/./bank.pc3"},
        {"../banks/a.pc3", "/home/user", '/', "/home/user/../banks/a.pc3"},
        {"", "/home/user", '/', "/home/user/"},
        {"/abs/bank.pc3", "/home/user", '/', "/abs/bank.pc3"},
        {"\\abs\\bank.pc3", "/home/user", '/', "\\abs\\bank.pc3"},
        {"C:\\banks\\a.pc3", "/home/user", '/', "C:\\banks\\a.pc3"},
        {"c:a.pc3", "/home/user", '/', "c:a.pc3"},
        {"1:a.pc3", "/home/user", '/', "/home/user/1:a.pc3"},
        {"bank.pc3", "C:\\", '\\', "C:\\\\bank.pc3"},
        {"bank.pc3", "C:\\Banks", '\\', "C:\\Banks\\bank.pc3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::files::JoinedToFolder(c.argument, c.cwd, c.separator), c.expected) << c.argument;
    }
}

// The extension needs a name before it, so `.vplan` alone is no plan, and one trailing space is
// enough to spoil the match.
TEST(SourcePath, APlanIsAnArgumentEndingInVplanInAnyLetterCase) {
    const struct {
        const char* argument;
        bool plan;
    } cases[] = {
        {"gig.vplan", true},   {"/banks/Gig.VPLAN", true}, {"C:\\Gig.vPlan", true}, {"my.set.vplan", true},
        {".vplan", false},     {"gig.vplan.PC3", false},   {"gig.vpla", false},       {"vplan", false},
        {"gig.vplan ", false}, {"bank.pc3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlanPath(c.argument), c.plan) << c.argument;
}
