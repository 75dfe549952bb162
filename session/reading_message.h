// What the window tells the user about a bank it was given: why it could not
// be read, that it is listed already, where it is damaged, or that it holds
// none of the chosen kind. One message per file, naming it.
#pragma once

#include <string>

#include "object_kind.h"
#include "source_banks.h"

// Empty when there is nothing to tell (a sound bank with objects of the
// chosen kind). With `nameFile` false, a message about a file that was read
// says "This file", as when it is the only bank.
std::string ReadingMessage(const BankReading& reading, pc3::ObjectKind kind, bool nameFile);
