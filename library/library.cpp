/*
 * Keeps favourites and tags in a SQLite file, as rows keyed by object kind and a 16-byte
 * fingerprint key. Open checks and connects to an existing file; for a missing one it returns a
 * Library without a connection, on which MarksOf and TagCounts give empty results. The first Apply
 * then calls Create for the folder and connection, and makes the tables inside its own
 * transaction. A connection can therefore exist before the tables do, which is why both readers
 * look for the tags table first.
 */
#include "library.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "file_system.h"
#include "folders.h"
#include "path_names.h"

namespace library {

namespace {

// Must equal the user_version that Schema writes: Open refuses a file with a higher number.
constexpr int SchemaVersion = 1;

// Apply runs this at each change, so it must do no harm to tables that already hold marks. The
// primary keys keep each mark to one row, which INSERT OR IGNORE and the counts in TagCounts rely
// on.
const char* const Schema =
    "CREATE TABLE IF NOT EXISTS favourites(kind INTEGER NOT NULL, object BLOB NOT NULL,"
    " PRIMARY KEY(kind, object)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS tags(kind INTEGER NOT NULL, object BLOB NOT NULL, tag TEXT NOT NULL,"
    " PRIMARY KEY(kind, object, tag)) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// The failure of the last call on `db`, in the system's words where the
// system refused (a folder that cannot be written), else SQLite's.
platform::Failure FailureOf(sqlite3* db, platform::Step step, const std::string& path) {
    // The handle is null when SQLite could not allocate one, and then there is no message to ask
    // for.
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
#ifndef _WIN32
    // SQLite may return an extended code, whose low byte is the primary one: 526 (14 + 2 * 256)
    // masks to 14, SQLITE_CANTOPEN.
    if (db != nullptr && (sqlite3_errcode(db) & 0xFF) == SQLITE_CANTOPEN && sqlite3_system_errno(db) != 0)
        reason = std::strerror(sqlite3_system_errno(db));
#endif
    return platform::Failure{step, path, reason, 0};
}

// An object's key: its fingerprint as 16 bytes, the high half first, each
// half most significant byte first.
using ObjectKey = std::array<unsigned char, 16>;

// Stored rows are found again by these bytes, so a change of layout would lose the marks already
// on disk. Shifting makes the order the same on every machine: a high half of 0x0102030405060708
// gives key[0] = 1 (shift 56) up to key[7] = 8 (shift 0).
ObjectKey KeyOf(const plan::Fingerprint& fingerprint) {
    ObjectKey key{};
    for (int i = 0; i < 8; ++i) {
        key[static_cast<std::size_t>(i)] = static_cast<unsigned char>(fingerprint.high >> (56 - 8 * i));
        key[static_cast<std::size_t>(8 + i)] = static_cast<unsigned char>(fingerprint.low >> (56 - 8 * i));
    }
    return key;
}

// Undoes KeyOf. A blob that is not 16 bytes long gives nothing, and MarksOf passes over such a row
// instead of failing.
std::optional<plan::Fingerprint> FingerprintOfKey(const void* bytes, int size) {
    if (bytes == nullptr || size != 16) return std::nullopt;
    const auto* key = static_cast<const unsigned char*>(bytes);
    plan::Fingerprint fingerprint;
    for (int i = 0; i < 8; ++i) {
        fingerprint.high = (fingerprint.high << 8) | key[i];
        fingerprint.low = (fingerprint.low << 8) | key[8 + i];
    }
    return fingerprint;
}

// Owns one prepared statement. If preparing fails the pointer stays null, Ready is false, and the
// reason can be read from the connection by FailureOf. Parameters count from 1, result columns
// from 0.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ready() const { return statement_ != nullptr; }
    void Bind(int at, int value) { sqlite3_bind_int(statement_, at, value); }
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must outlive the
    // Step that uses it. In Apply the key lives for one object, and is bound anew before each
    // Step.
    void Bind(int at, const ObjectKey& key) { sqlite3_bind_blob(statement_, at, key.data(), 16, SQLITE_STATIC); }
    void Bind(int at, const std::string& text) {
        sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() { return sqlite3_step(statement_); }
    // Needed before values are bound again: SQLite refuses to bind to a statement that has been
    // stepped and not reset.
    void Reset() { sqlite3_reset(statement_); }
    // The text is fetched before its length, since fetching may convert the value and the length
    // must be that of the converted text. A NULL column gives an empty string.
    std::string Text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return std::string(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }
    std::optional<plan::Fingerprint> Object(int column) const {
        return FingerprintOfKey(sqlite3_column_blob(statement_, column), sqlite3_column_bytes(statement_, column));
    }
    std::size_t Count(int column) const { return static_cast<std::size_t>(sqlite3_column_int64(statement_, column)); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// The type byte is what the kind column holds, so stored marks depend on its value staying the
// same.
int KindNumber(pc3::ObjectKind kind) { return pc3::TypeByte(kind); }


}  // namespace

// Closes the database when its owner goes. Closing a null handle does nothing, and
// sqlite3_close_v2 puts off the real closing while statements on it remain.
struct Library::Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

std::optional<std::string> TagProblem(const std::string& tag) {
    if (tag.empty()) return std::string("a tag cannot be empty");
    // The cast matters where char is signed: the UTF-8 bytes 0xC3 0xA9 of an accented letter would
    // otherwise be negative and count as below a space. Apply stores tags as given, so callers
    // check them here first.
    const bool blank = std::any_of(tag.begin(), tag.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7F;
    });
    if (blank) return "'" + tag + "' is no tag: a tag is one word, without spaces";
    return std::nullopt;
}

std::string DefaultPath() {
    const std::string data = platform::files::UserDataFolder();
    if (data.empty()) return std::string();
    const std::string separator(1, platform::files::PreferredSeparator);
    // "/data" and "/data/" must lead to the same file, so a separator is added only where the
    // folder lacks one.
    const bool ends = platform::files::IsSeparator(data.back());
    return data + (ends ? "" : separator) + "velmorin" + separator + "library.sqlite";
}

Library::Library(std::string path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}
// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// Connection type.
Library::Library(Library&&) noexcept = default;
Library& Library::operator=(Library&&) noexcept = default;
Library::~Library() = default;

// SQLITE_OPEN_CREATE is left out, so a file that vanishes after the Exists test is reported and
// not replaced by an empty one. On failure the message is read from the handle before the
// connection closes it.
platform::Expected<Library> Library::Open(const std::string& path) {
    if (!platform::files::Exists(path)) return Library(path, nullptr);
    auto connection = std::make_unique<Connection>();
    if (sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return FailureOf(connection->db, platform::Step::Opening, path);
    sqlite3_busy_timeout(connection->db, BusyMilliseconds);
    // Reading the schema reads the file's header: a damaged or foreign file,
    // or one locked for longer than the wait, fails here.
    Statement version(connection->db, "PRAGMA user_version");
    if (!version.Ready() || version.Step() != SQLITE_ROW) return FailureOf(connection->db, platform::Step::Opening, path);
    const std::size_t found = version.Count(0);
    Statement tables(connection->db, "SELECT count(*) FROM sqlite_master");
    if (!tables.Ready() || tables.Step() != SQLITE_ROW) return FailureOf(connection->db, platform::Step::Opening, path);
    const bool empty = tables.Count(0) == 0;
    // Version 0 with no tables is a new file that has no change committed yet, and is accepted.
    // Version 0 with tables is some other program's database, and version 2 is a later layout. A
    // negative version becomes a huge unsigned number and is refused as well.
    if (found > SchemaVersion || (found == 0 && !empty))
        return platform::Failure{platform::Step::Opening, path, "it is no library of favourites and tags", 0};
    return Library(path, std::move(connection));
}

// The connection is kept only when opening succeeds, so after a failure the next Apply tries
// again. A file that another program has made since Open is simply opened, and Schema leaves its
// tables alone.
platform::MaybeFailure Library::Create() {
    if (platform::MaybeFailure failure = platform::files::MakeFolders(platform::files::FolderOf(path_))) {
        // The library's path is reported, not the folder that could not be made.
        failure->path = path_;
        return failure;
    }
    auto connection = std::make_unique<Connection>();
    if (sqlite3_open_v2(path_.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return FailureOf(connection->db, platform::Step::Opening, path_);
    sqlite3_busy_timeout(connection->db, BusyMilliseconds);
    connection_ = std::move(connection);
    return std::nullopt;
}

platform::Expected<MarksByObject> Library::MarksOf(pc3::ObjectKind kind) const {
    MarksByObject marks;
    if (!connection_) return marks;
    sqlite3* db = connection_->db;
    // One read transaction, so that both tables are read as one state.
    Statement begin(db, "BEGIN");
    if (begin.Step() != SQLITE_DONE) return FailureOf(db, platform::Step::Reading, path_);
    Statement schema(db, "SELECT count(*) FROM sqlite_master WHERE name = 'tags'");
    const bool made = schema.Ready() && schema.Step() == SQLITE_ROW && schema.Count(0) == 1;
    int status = SQLITE_DONE;
    if (made) {
        Statement favourites(db, "SELECT object FROM favourites WHERE kind = ?");
        favourites.Bind(1, KindNumber(kind));
        while ((status = favourites.Step()) == SQLITE_ROW)
            if (const auto fingerprint = favourites.Object(0)) marks[*fingerprint].favourite = true;
        // Tags are read only if the favourites were read to their end, so status keeps the first
        // error. An object with tags alone gets its entry in the map here.
        if (status == SQLITE_DONE) {
            Statement tags(db, "SELECT object, tag FROM tags WHERE kind = ? ORDER BY object, tag");
            tags.Bind(1, KindNumber(kind));
            while ((status = tags.Step()) == SQLITE_ROW)
                if (const auto fingerprint = tags.Object(0))
                    marks[*fingerprint].tags.push_back(tags.Text(1));
        }
    }
    std::optional<platform::Failure> failure;
    // Taken before COMMIT, which would replace the connection's last error.
    if (status != SQLITE_DONE) failure = FailureOf(db, platform::Step::Reading, path_);
    Statement end(db, "COMMIT");
    // Runs after a failure too: a transaction left open would make the next BEGIN fail.
    end.Step();
    if (failure) return *failure;
    return marks;
}

platform::MaybeFailure Library::Apply(pc3::ObjectKind kind, const std::vector<plan::Fingerprint>& objects,
                                      const Change& change) {
    if (!connection_)
        if (platform::MaybeFailure failure = Create()) return failure;
    sqlite3* db = connection_->db;
    // The error is read first, because ROLLBACK would overwrite it.
    const auto failed = [&] {
        platform::Failure failure = FailureOf(db, platform::Step::Writing, path_);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    };
    // IMMEDIATE: the write lock is taken first, so two programs changing the
    // library at once take turns rather than one failing halfway.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return FailureOf(db, platform::Step::Writing, path_);
    // Runs before the statements below are prepared, since preparing them needs the tables.
    if (sqlite3_exec(db, Schema, nullptr, nullptr, nullptr) != SQLITE_OK) return failed();

    Statement favour(db, change.favourite.value_or(false)
                             ? "INSERT OR IGNORE INTO favourites(kind, object) VALUES(?, ?)"
                             : "DELETE FROM favourites WHERE kind = ? AND object = ?");
    Statement add(db, "INSERT OR IGNORE INTO tags(kind, object, tag) VALUES(?, ?, ?)");
    Statement remove(db, "DELETE FROM tags WHERE kind = ? AND object = ? AND tag = ?");
    if (!favour.Ready() || !add.Ready() || !remove.Ready()) return failed();
    const int kindNumber = KindNumber(kind);
    for (const plan::Fingerprint& object : objects) {
        const ObjectKey key = KeyOf(object);
        // Asks whether a value is present, not whether it is true: false deletes the favourite,
        // and no value skips the statement prepared above.
        if (change.favourite) {
            favour.Bind(1, kindNumber);
            favour.Bind(2, key);
            if (favour.Step() != SQLITE_DONE) return failed();
            favour.Reset();
        }
        // Adding comes before removing, so a tag in both lists ends up removed. Adding a mark that
        // exists or deleting one that does not still ends in SQLITE_DONE, so repeated objects are
        // harmless. The pairs hold pointers because a Statement cannot be copied.
        for (auto [statement, tags] : {std::pair{&add, &change.add}, std::pair{&remove, &change.remove}}) {
            for (const std::string& tag : *tags) {
                statement->Bind(1, kindNumber);
                statement->Bind(2, key);
                statement->Bind(3, tag);
                if (statement->Step() != SQLITE_DONE) return failed();
                statement->Reset();
            }
        }
    }
    // A failed COMMIT can leave the transaction open, so it is rolled back too.
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    return std::nullopt;
}

platform::Expected<std::vector<std::pair<std::string, std::size_t>>> Library::TagCounts() const {
    std::vector<std::pair<std::string, std::size_t>> counts;
    if (!connection_) return counts;
    sqlite3* db = connection_->db;
    Statement schema(db, "SELECT count(*) FROM sqlite_master WHERE name = 'tags'");
    if (!schema.Ready() || schema.Step() != SQLITE_ROW) return FailureOf(db, platform::Step::Reading, path_);
    // The file exists but no change has been committed: no tags, and no failure.
    if (schema.Count(0) == 0) return counts;
    // Each row is one object of one kind, so the rows of a tag count its objects. A fingerprint
    // tagged under both kinds counts twice.
    Statement tags(db, "SELECT tag, count(*) FROM tags GROUP BY tag ORDER BY tag");
    int status = SQLITE_DONE;
    while ((status = tags.Step()) == SQLITE_ROW) counts.emplace_back(tags.Text(0), tags.Count(1));
    if (status != SQLITE_DONE) return FailureOf(db, platform::Step::Reading, path_);
    return counts;
}

}  // namespace library
