#include "bank_diff.h"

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

// The old objects with the same bytes, in order, and how many of them
// earlier lines have taken.
struct SameBytes {
    std::vector<std::size_t> oldIndexes;
    std::size_t taken = 0;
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
    std::unordered_map<std::string_view, SameBytes> byBytes;
    byBytes.reserve(oldObjects.GetCount());
    for (std::size_t i = 0; i < oldObjects.GetCount(); ++i) byBytes[KeptBytes(oldObjects[i])].oldIndexes.push_back(i);

    std::vector<DiffLine> lines;
    lines.reserve(newObjects.GetCount() + oldObjects.GetCount());
    std::vector<bool> matched(oldObjects.GetCount(), false);
    for (std::size_t i = 0; i < newObjects.GetCount(); ++i) {
        std::size_t oldIndex = DiffLine::None;
        const auto same = byBytes.find(KeptBytes(newObjects[i]));
        if (same != byBytes.end() && same->second.taken < same->second.oldIndexes.size()) {
            oldIndex = same->second.oldIndexes[same->second.taken++];
            matched[oldIndex] = true;
        }
        lines.push_back({i, oldIndex});
    }
    for (std::size_t i = 0; i < oldObjects.GetCount(); ++i)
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
    if (csv) out << "new_position,new_number,old_position,old_number,name\n";
    for (const DiffLine& line : lines) {
        const bool isNew = line.newIndex != DiffLine::None;
        const bool isOld = line.oldIndex != DiffLine::None;
        if (isNew)
            out << line.newIndex + 1 << separator << newObjects[line.newIndex].number << separator;
        else
            out << '-' << separator << '-' << separator;
        if (isOld)
            out << line.oldIndex + 1 << separator << oldObjects[line.oldIndex].number << separator;
        else
            out << '-' << separator << '-' << separator;
        const std::string& name = isNew ? newObjects[line.newIndex].name : oldObjects[line.oldIndex].name;
        out << (csv ? CsvField(name) : name) << '\n';
    }
}
