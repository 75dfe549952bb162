// The library: favourites and tags of objects, kept between runs in one
// SQLite database per user. An object is known by its kind and the
// fingerprint of its identity bytes (object_identity.h), so its marks follow
// it into every bank and copy that holds it, and through a rename.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "failure.h"
#include "fingerprint.h"
#include "object_kind.h"

struct sqlite3;

namespace library {

// What the library holds of one object.
struct Marks {
    bool favourite = false;
    std::vector<std::string> tags;  // in byte order, each once

    bool operator==(const Marks& other) const { return favourite == other.favourite && tags == other.tags; }
};

struct FingerprintHash {
    std::size_t operator()(const plan::Fingerprint& fingerprint) const {
        return static_cast<std::size_t>(fingerprint.low ^ (fingerprint.high * 0x9E3779B97F4A7C15ull));
    }
};

// The marks of every object of one kind that has any.
using MarksByObject = std::unordered_map<plan::Fingerprint, Marks, FingerprintHash>;

// One change for many objects at once.
struct Change {
    std::vector<std::string> add;
    std::vector<std::string> remove;
    std::optional<bool> favourite;  // made a favourite, no longer one, or left as it is
};

// Why `tag` cannot be a tag, or nothing: a tag is one word, without
// spaces or control bytes, so that the filter can match it.
std::optional<std::string> TagProblem(const std::string& tag);

// The library a user has when none is named: "velmorin/library.sqlite" in
// the user's data folder; empty when the system names no such folder.
std::string DefaultPath();

class Library {
public:
    // How long a change waits for another program that is changing the
    // library at the same time.
    static constexpr int BusyMilliseconds = 5000;

    // The library at `path`. A file there is opened and checked at once
    // (damaged, locked, no library); a missing one is made, with its
    // folder, at the first change.
    [[nodiscard]] static platform::Expected<Library> Open(const std::string& path);

    Library(Library&&) noexcept;
    Library& operator=(Library&&) noexcept;
    ~Library();

    const std::string& Path() const { return path_; }

    [[nodiscard]] platform::Expected<MarksByObject> MarksOf(pc3::ObjectKind kind) const;
    // Applies `change` to every object of `objects` as one transaction: all
    // of it is kept, or none.
    [[nodiscard]] platform::MaybeFailure Apply(pc3::ObjectKind kind, const std::vector<plan::Fingerprint>& objects,
                                               const Change& change);
    // Every tag with the number of objects (of either kind) carrying it,
    // in byte order.
    [[nodiscard]] platform::Expected<std::vector<std::pair<std::string, std::size_t>>> TagCounts() const;

private:
    struct Connection;
    Library(std::string path, std::unique_ptr<Connection> connection);
    [[nodiscard]] platform::MaybeFailure Create();

    std::string path_;
    std::unique_ptr<Connection> connection_;  // none until the file exists
};

}  // namespace library
