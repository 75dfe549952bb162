// The files the source list was read from: which file each source row comes
// from, which files are listed already, and which source objects the
// destination holds (its rows show in light grey).
#pragma once

#include <cstddef>
#include <vector>

#include <wx/string.h>

#include "file_identity.h"
#include "object_identity.h"
#include "used_objects.h"

class SourceBanks {
public:
    // Starts over for a new sorter window, with what SourceObjects and
    // DestinationOrder hold now, and watches DestinationOrder from now on.
    void Restart();

    // Records the file at `path` whose objects SourceObjects holds from
    // `firstObject` on (none, when it has none of the kind).
    void Add(const wxString& path, const platform::FileIdentity& identity, std::size_t firstObject);

    std::size_t Count() const { return banks_.size(); }
    bool Holds(const platform::FileIdentity& identity) const;
    // The file name, without its folder, of the file source object
    // `object` comes from.
    const wxString& FileNameOf(std::size_t object) const;
    // The longest of the file names.
    wxString LongestFileName() const;

    // Whether the destination holds source object `object`, or an object
    // equal to it from byte 8 on.
    bool IsUsed(std::size_t object) const { return used_.IsUsed(object); }
    // Whether any source object turned used or unused since the last call.
    bool TakeUsedChanged() { return used_.TakeChanged(); }

private:
    struct Bank {
        platform::FileIdentity identity;
        wxString fileName;
        std::size_t firstObject;
    };
    std::vector<Bank> banks_;  // in the order they were added
    IdentityGroups groups_;
    UsedObjects used_{groups_};
};

extern SourceBanks SourceFiles;
