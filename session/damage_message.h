// What the sorter window tells the user about a source file that could not
// be read whole.
#pragma once

#include <cstddef>
#include <string>

#include "object_kind.h"
#include "pc3_reader.h"

// Empty when the file was read without damage; otherwise where
// reading stopped (the byte offset, in decimal, of the header or record
// concerned) and why, the names it passed over that have no ending zero
// byte, and how many objects of the mode's kind were read and are listed.
std::string DamageMessage(const pc3::PC3ReadReport& report, pc3::ObjectKind kind, std::size_t listed);
