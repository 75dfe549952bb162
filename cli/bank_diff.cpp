#include "bank_diff.h"

#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// The bytes that decide whether two objects are the same.
constexpr std::size_t KeptFrom = 8;

std::string_view KeptBytes(const PC3Object& object) {
    if (object.length <= static_cast<std::int32_t>(KeptFrom)) return {};
    return {reinterpret_cast<const char*>(object.data.get()) + KeptFrom,
            static_cast<std::size_t>(object.length) - KeptFrom};
}

// The old objects with the same bytes, as a chain in order: the first one
// that no line has taken yet, and the last, where the next one is linked on.
struct SameBytes {
    std::size_t first;
    std::size_t last;
};

// RFC 4180: a field with a comma, a quote or a line break goes in quotes,
// its quotes doubled.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::vector<DiffLine> MatchObjects(const PC3ObjectArray& oldObjects, const PC3ObjectArray& newObjects) {
    const std::size_t oldCount = oldObjects.GetCount();
    std::vector<std::size_t> nextSame(oldCount, DiffLine::None);  // the chains' links
    std::unordered_map<std::string_view, SameBytes> byBytes;
    byBytes.reserve(oldCount);
    for (std::size_t i = 0; i < oldCount; ++i) {
        const auto [same, added] = byBytes.try_emplace(KeptBytes(oldObjects[i]), SameBytes{i, i});
        if (!added) {
            nextSame[same->second.last] = i;
            same->second.last = i;
        }
    }

    std::vector<DiffLine> lines;
    lines.reserve(newObjects.GetCount() + oldCount);
    std::vector<bool> matched(oldCount, false);
    for (std::size_t i = 0; i < newObjects.GetCount(); ++i) {
        std::size_t oldIndex = DiffLine::None;
        const auto same = byBytes.find(KeptBytes(newObjects[i]));
        if (same != byBytes.end() && same->second.first != DiffLine::None) {
            oldIndex = same->second.first;
            same->second.first = nextSame[oldIndex];
            matched[oldIndex] = true;
        }
        lines.push_back({i, oldIndex});
    }
    for (std::size_t i = 0; i < oldCount; ++i)
        if (!matched[i]) lines.push_back({DiffLine::None, i});
    return lines;
}

bool Unchanged(const std::vector<DiffLine>& lines, const PC3ObjectArray& oldObjects,
               const PC3ObjectArray& newObjects) {
    if (oldObjects.GetCount() != newObjects.GetCount()) return false;
    for (const DiffLine& line : lines) {
        if (line.newIndex != line.oldIndex) return false;  // also a line with a "-"
        if (newObjects[line.newIndex].number != oldObjects[line.oldIndex].number) return false;
    }
    return true;
}

void PrintDiff(std::ostream& out, const std::vector<DiffLine>& lines, const PC3ObjectArray& oldObjects,
               const PC3ObjectArray& newObjects, bool csv) {
    const char separator = csv ? ',' : '\t';
    std::string text;  // written in one piece: a stream call per field costs more than the matching
    if (csv) text += "new_position,new_number,old_position,old_number,name\n";
    const auto field = [&](auto number) {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        text += separator;
    };
    for (const DiffLine& line : lines) {
        const bool isNew = line.newIndex != DiffLine::None;
        const bool isOld = line.oldIndex != DiffLine::None;
        if (isNew) {
            field(line.newIndex + 1);
            field(newObjects[line.newIndex].number);
        } else {
            text += {'-', separator, '-', separator};
        }
        if (isOld) {
            field(line.oldIndex + 1);
            field(oldObjects[line.oldIndex].number);
        } else {
            text += {'-', separator, '-', separator};
        }
        const std::string& name = isNew ? newObjects[line.newIndex].name : oldObjects[line.oldIndex].name;
        text += csv ? CsvField(name) : name;
        text += '\n';
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
