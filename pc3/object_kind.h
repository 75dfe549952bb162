// The two kinds of object a bank is sorted by: a run works on one of them,
// and every record of the other kind is left alone.
#pragma once

#include <cstdint>

#include "pc3_format.h"

namespace pc3 {

enum class ObjectKind { Programs, Setups };

// The low byte of the type word of the kind's records.
constexpr std::uint8_t TypeByte(ObjectKind kind) {
    return kind == ObjectKind::Programs ? ProgramObjectType : SetupObjectType;
}

// "Programs" or "Setups", as every message names the kind.
constexpr const char* KindName(ObjectKind kind) { return kind == ObjectKind::Programs ? "Programs" : "Setups"; }

// "Program" or "Setup": one object of the kind.
constexpr const char* SingularKindName(ObjectKind kind) { return kind == ObjectKind::Programs ? "Program" : "Setup"; }

}  // namespace pc3
