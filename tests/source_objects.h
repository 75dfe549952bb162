// Source objects that carry only a name, for tests of the destination order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pc3_object.h"

inline PC3ObjectArray SourcesNamed(const std::vector<std::string>& names) {
    PC3ObjectArray sources;
    for (const std::string& name : names) {
        auto object = std::make_unique<PC3Object>();
        object->name = name;
        sources.Add(std::move(object));
    }
    return sources;
}
