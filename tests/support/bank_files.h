// Bank files for the benchmarks, made once per process in a temporary folder
// that is removed at exit.
#pragma once

#include <cstddef>
#include <string>

// The path of a random bank of `count` objects with records of 200 to 1800
// bytes (about 1 MB per 1,000 objects). The bank is built in a child process,
// so that building it leaves no trace in this process's memory figures.
const std::string& BankFile(std::size_t count);
