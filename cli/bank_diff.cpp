/*
 * Works out which old object each new object is by pairing equal bytes, then checks or prints the
 * pairs. The constructor hashes all the old objects and chains those with equal bytes, and each
 * Take uses up one link of a chain. LeftOver has its full meaning only after the last Take, the
 * order MatchObjects keeps. Unchanged and PrintDiff then read the pairs as indexes into the same
 * two arrays, so both must get the arrays the lines were made from.
 */
#include "bank_diff.h"

#include <charconv>
#include <string>

#include "object_identity.h"

namespace cli {

ObjectMatcher::ObjectMatcher(const pc3::PC3ObjectArray& oldObjects)
    : nextSame_(oldObjects.GetCount(), DiffLine::None), taken_(oldObjects.GetCount(), false) {
    byBytes_.reserve(oldObjects.GetCount());
    for (std::size_t i = 0; i < oldObjects.GetCount(); ++i) {
        // The first object with given bytes starts a chain as both its first and its last. Each
        // later one is linked behind the last: if old objects 0, 2 and 5 are equal, nextSame_[0]
        // is 2, nextSame_[2] is 5 and nextSame_[5] stays None.
        const auto [same, added] = byBytes_.try_emplace(pc3::IdentityBytes(oldObjects[i]), SameBytes{i, i});
        if (!added) {
            nextSame_[same->second.last] = i;
            same->second.last = i;
        }
    }
}

std::size_t ObjectMatcher::Take(const pc3::PC3Object& newObject) {
    const auto same = byBytes_.find(pc3::IdentityBytes(newObject));
    if (same == byBytes_.end() || same->second.first == DiffLine::None) return DiffLine::None;
    const std::size_t oldIndex = same->second.first;
    // Moves the chain on, so equal new objects take old 0, then 2, then 5. After 5 the chain's
    // first is None while its entry stays in the map, which is why the test above looks for None
    // as well as for a missing entry.
    same->second.first = nextSame_[oldIndex];
    taken_[oldIndex] = true;
    return oldIndex;
}

std::vector<DiffLine> ObjectMatcher::LeftOver() const {
    std::vector<DiffLine> lines;
    for (std::size_t i = 0; i < taken_.size(); ++i)
        if (!taken_[i]) lines.push_back({DiffLine::None, i});
    return lines;
}

std::vector<DiffLine> MatchObjects(const pc3::PC3ObjectArray& oldObjects, const pc3::PC3ObjectArray& newObjects) {
    ObjectMatcher matcher(oldObjects);
    std::vector<DiffLine> lines;
    // Going through the new objects in order gives equal ones their old partners in order too, so
    // a bank with duplicates compared with itself pairs each index with itself.
    for (std::size_t i = 0; i < newObjects.GetCount(); ++i) lines.push_back({i, matcher.Take(newObjects[i])});
    const std::vector<DiffLine> leftOver = matcher.LeftOver();
    lines.insert(lines.end(), leftOver.begin(), leftOver.end());
    return lines;
}

bool Unchanged(const std::vector<DiffLine>& lines, const pc3::PC3ObjectArray& oldObjects,
               const pc3::PC3ObjectArray& newObjects) {
    if (oldObjects.GetCount() != newObjects.GetCount()) return false;
    for (const DiffLine& line : lines) {
        if (line.newIndex != line.oldIndex) return false;  // also a line with a "-"
        // Both indexes are real here: they are equal, and a line from MatchObjects has None on one
        // side at most.
        if (newObjects[line.newIndex].number != oldObjects[line.oldIndex].number) return false;
    }
    return true;
}

void PrintDiff(std::ostream& out, const std::vector<DiffLine>& lines, const pc3::PC3ObjectArray& oldObjects,
               const pc3::PC3ObjectArray& newObjects, bool csv, NameForm form, std::string_view kind, bool header) {
    const char separator = csv ? ',' : '\t';
    std::string text;  // written in one piece: a stream call per field costs more than the matching
    if (csv && header)
        text += std::string(kind.empty() ? "" : "kind,") + "new_position,new_number,old_position,old_number,name\n";
    // Appends a number and the separator after it. The 24 bytes hold any 64-bit number, and
    // to_chars writes no terminator, so the text ends at the pointer it returns. The name comes
    // last and is added without this, so no line ends in a separator.
    const auto field = [&](auto number) {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        text += separator;
    };
    for (const DiffLine& line : lines) {
        if (!kind.empty()) {
            text += kind;
            text += separator;
        }
        const bool isNew = line.newIndex != DiffLine::None;
        const bool isOld = line.oldIndex != DiffLine::None;
        if (isNew) {
            field(line.newIndex + 1);
            field(newObjects[line.newIndex].number);
        } else {
            // Two dashes stand for the position and the number, which keeps the later columns in
            // place.
            text += {'-', separator, '-', separator};
        }
        if (isOld) {
            field(line.oldIndex + 1);
            field(oldObjects[line.oldIndex].number);
        } else {
            text += {'-', separator, '-', separator};
        }
        const std::string_view name = isNew ? newObjects[line.newIndex].name : oldObjects[line.oldIndex].name;
        if (csv)
            text += CsvName(name, form);
        else if (ShowsAsItself(name))
            text += name;
        else
            text += NameText(name, form);
        text += '\n';
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace cli
