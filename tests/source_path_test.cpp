#include <gtest/gtest.h>

#include "source_path.h"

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
        EXPECT_EQ(ResolveSourcePath(c.argument, c.cwd, c.separator), c.expected) << c.argument;
    }
}
