// The columns of the sorter window's lists, known by what they hold rather
// than by where they stand or what their heading reads.
#pragma once

#include <array>

#include <wx/string.h>

namespace ui {

// In the order they stand: "#" and "Name" always; "Bank" once there are
// several source banks; "Status" in the destination list while rows of an
// opened plan are marked; "★" and "Tags" in the source list once a source
// object has a favourite or a tag.
enum class Column { Number, Name, Bank, Status, Favourite, Tags };

// The widths "#" and "Name" open with.
constexpr int OpeningNumberWidth = 40;
constexpr int OpeningNameWidth = 155;

wxString ColumnHeading(Column column);

// Which columns a list shows. Each stands in its place of the order above,
// so a column shown later goes between those before and after it.
class ShownColumns {
public:
    bool Has(Column column) const { return shown[Place(column)]; }
    void Add(Column column) { shown[Place(column)] = true; }
    void Remove(Column column) { shown[Place(column)] = false; }
    // Where `column` stands (or would stand) among the shown ones.
    long IndexOf(Column column) const;
    // The shown column at `index`.
    Column At(long index) const;

private:
    static std::size_t Place(Column column) { return static_cast<std::size_t>(column); }
    std::array<bool, 6> shown{};
};

}  // namespace ui
