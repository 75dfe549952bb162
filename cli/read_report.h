// What velmorin-cli says about a bank it has read: the system's reason when
// it could not be opened, and each place where it is damaged.
#pragma once

#include <ostream>
#include <string>

#include "pc3_reader.h"

// False, after saying why (the step that failed and the system's reason),
// when the file could not be opened or read to its end.
bool ReadWithoutFailure(const pc3::PC3ReadReport& report, std::ostream& err);

// False, after saying why, when the file could not be read: not opened,
// a read that failed, or not a PC3 file. Damage is a warning: what was read before it
// is used.
bool ReadingWorked(const std::string& path, const pc3::PC3ReadReport& report, std::ostream& err);

// "velmorin-cli: PATH: PREFIXat offset N: CAUSE".
void PrintProblem(std::ostream& to, const std::string& path, const pc3::ReadProblem& problem, const char* prefix);
