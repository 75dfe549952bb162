// Source objects that carry only a name, for tests of the destination order.
#pragma once

#include <string>
#include <vector>

#include "bank_builder.h"
#include "pc3_object.h"

inline pc3::PC3ObjectArray SourcesNamed(const std::vector<std::string>& names) {
    pc3::PC3ObjectArray sources;
    for (const std::string& name : names) {
        const bank_builder::Bytes record = bank_builder::MakeRecord(0x8A, 0, name, 0);
        sources.Append(record.data(), record.size());
    }
    return sources;
}
