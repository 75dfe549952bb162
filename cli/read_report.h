// What velmorin-cli says about a bank it has read: why it could not be
// read, and each place where it is damaged.
#pragma once

#include <ostream>
#include <string>

#include "failure.h"
#include "pc3_reader.h"

namespace cli {

// "velmorin-cli: PATH: " and the failure in words.
void PrintFailure(std::ostream& err, const platform::Failure& failure);

// Why the file could not be read: not opened, a read that failed, or not a
// PC3 file. Without one, it warns on `err` of each place where the file is
// damaged, as what was read before the damage is used.
[[nodiscard]] platform::MaybeFailure CheckReading(const std::string& path, const pc3::PC3ReadReport& report,
                                                  std::ostream& err);

// "velmorin-cli: PATH: PREFIXat offset N: CAUSE".
void PrintProblem(std::ostream& to, const std::string& path, const pc3::ReadProblem& problem, const char* prefix);

}  // namespace cli
