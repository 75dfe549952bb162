// Writes PC3 files made by our own code: the example bank and large random
// banks for tests and benchmarks.
//
//   bank_builder example OUT
//   bank_builder random COUNT SEED MIN_BYTES MAX_BYTES OUT
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bank_builder.h"

int main(int argc, char** argv) {
    const std::string usage =
        "usage: bank_builder example OUT\n"
        "       bank_builder random COUNT SEED MIN_BYTES MAX_BYTES OUT\n";
    bank_builder::Bytes bytes;
    std::string out;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "example" && argc == 3) {
        bytes = bank_builder::MakeExampleBank();
        out = argv[2];
    } else if (command == "random" && argc == 7) {
        const std::size_t count = std::strtoul(argv[2], nullptr, 10);
        const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
        const std::size_t minBytes = std::strtoul(argv[4], nullptr, 10);
        const std::size_t maxBytes = std::strtoul(argv[5], nullptr, 10);
        if (minBytes > maxBytes) {
            std::fputs(usage.c_str(), stderr);
            return 2;
        }
        bytes = bank_builder::MakeRandomBank(seed, count, minBytes, maxBytes);
        out = argv[6];
    } else {
        std::fputs(usage.c_str(), stderr);
        return 2;
    }
    if (!bank_builder::WriteBytes(out, bytes)) {
        std::fprintf(stderr, "bank_builder: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
