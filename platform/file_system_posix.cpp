#include "file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace platform::files {

namespace {

int Descriptor(FileHandle file) { return static_cast<int>(file); }

// The system's own words for `errorNumber`, taken at once, before another
// call can change errno.
Failure SystemFailure(Step step, int errorNumber, const std::string& path = {}) {
    return {step, path, std::strerror(errorNumber), errorNumber};
}

Failure NotRegular(const std::string& path) { return {Step::Opening, path, "not a regular file", 0}; }

// Writing through a symbolic link replaces the file it points to, as
// writing into the link would, rather than the link itself.
std::string ResolveLink(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

// What a new file in the folder would get: 0666 less the umask, which can
// only be read by setting it (the export runs on one thread).
std::uint32_t NewFileMode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~static_cast<std::uint32_t>(mask);
}

}  // namespace

Expected<OpenFile> OpenForReading(const std::string& path, FileKinds kinds) {
    const bool regularOnly = kinds == FileKinds::RegularOnly;
    if (regularOnly) {
        // Looked at first, so that a device is never opened at all.
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return SystemFailure(Step::Opening, errno, path);
        if (S_ISDIR(status.st_mode)) return SystemFailure(Step::Opening, EISDIR, path);
        if (!S_ISREG(status.st_mode)) return NotRegular(path);
    }
    // Opening a FIFO waits for its writer, as reading it must; a folder
    // opens, and its first read gives the system's reason for reading one.
    // Where only a regular file will do, the open must not wait even if a
    // FIFO took the file's place since the look above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) return SystemFailure(Step::Opening, errno, path);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const Failure failure = SystemFailure(Step::Opening, errno, path);
        ::close(fd);
        return failure;
    }
    if (S_ISDIR(status.st_mode)) {
        char byte = 0;
        const int readError = ::read(fd, &byte, 1) < 0 ? errno : EISDIR;
        ::close(fd);
        return SystemFailure(Step::Opening, readError, path);
    }
    if (regularOnly && !S_ISREG(status.st_mode)) {
        ::close(fd);
        return NotRegular(path);
    }
    if (regularOnly && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const Failure failure = SystemFailure(Step::Opening, errno, path);
        ::close(fd);
        return failure;
    }
    OpenFile file{fd, std::nullopt};
    if (S_ISREG(status.st_mode)) file.size = static_cast<std::uint64_t>(status.st_size);
    return file;
}

Expected<std::size_t> ReadUpTo(FileHandle file, std::uint8_t* destination, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(Descriptor(file), destination + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return SystemFailure(Step::Reading, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

MaybeFailure SeekTo(FileHandle file, std::uint64_t offset) {
    if (::lseek(Descriptor(file), static_cast<off_t>(offset), SEEK_SET) < 0) return SystemFailure(Step::Reading, errno);
    return std::nullopt;
}

Expected<Target> InspectTarget(const std::string& path) {
    Target target;
    target.path = ResolveLink(path);
    struct stat existing {};
    target.exists = ::stat(target.path.c_str(), &existing) == 0;
    if (!target.exists) {
        if (errno != ENOENT) return SystemFailure(Step::Opening, errno, path);
        target.mode = NewFileMode();
        return target;
    }
    if (S_ISDIR(existing.st_mode)) return SystemFailure(Step::Opening, EISDIR, path);
    if (!S_ISREG(existing.st_mode)) return NotRegular(path);
    // A file its owner made read-only is not replaced behind their back.
    if (::access(target.path.c_str(), W_OK) != 0) return SystemFailure(Step::Opening, errno, path);
    target.mode = existing.st_mode & 0777;
    target.owner = existing.st_uid;
    target.group = existing.st_gid;
    return target;
}

Expected<FileHandle> CreateNew(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return SystemFailure(Step::Opening, errno, path);
    return FileHandle{fd};
}

bool NameTaken(const Failure& failure) { return failure.code == EEXIST; }

MaybeFailure WriteAll(FileHandle file, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(Descriptor(file), bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return SystemFailure(Step::Writing, errno);
        if (written == 0) return SystemFailure(Step::Writing, EIO);
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

PendingSync StartWriteBack(FileHandle file, std::uint64_t offset, std::uint64_t count) {
#ifdef SYNC_FILE_RANGE_WRITE
    return PendingSync::Start([file, offset, count]() -> MaybeFailure {
        // A hint: a failure here shows again in the sync that follows.
        static_cast<void>(::sync_file_range(Descriptor(file), static_cast<off_t>(offset), static_cast<off_t>(count),
                                            SYNC_FILE_RANGE_WRITE));
        return std::nullopt;
    });
#else
    static_cast<void>(file), static_cast<void>(offset), static_cast<void>(count);
    return PendingSync::Done(std::nullopt);
#endif
}

MaybeFailure Sync(FileHandle file) {
    if (::fsync(Descriptor(file)) != 0) return SystemFailure(Step::Syncing, errno);
    return std::nullopt;
}

PendingSync StartSync(FileHandle file) {
    return PendingSync::Start([file] { return Sync(file); });
}

// A replaced file keeps its permissions and, where allowed, its owner; a
// new file gets the usual 0666 less the umask.
MaybeFailure TakePermissionsOf(FileHandle file, const Target& target) {
    if (target.exists && (target.owner != ::geteuid() || target.group != ::getegid()))
        static_cast<void>(::fchown(Descriptor(file), target.owner, target.group));  // only root may
    if (::fchmod(Descriptor(file), static_cast<mode_t>(target.mode)) != 0)
        return SystemFailure(Step::SettingPermissions, errno);
    return std::nullopt;
}

MaybeFailure Close(FileHandle file) {
    if (::close(Descriptor(file)) != 0) return SystemFailure(Step::Closing, errno);
    return std::nullopt;
}

MaybeFailure RenameOver(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return SystemFailure(Step::Replacing, errno, to);
    return std::nullopt;
}

MaybeFailure SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SystemFailure(Step::Syncing, errno, folder);
    MaybeFailure failure;
    if (::fsync(fd) != 0) failure = SystemFailure(Step::Syncing, errno, folder);
    ::close(fd);
    return failure;
}

void Remove(const std::string& path) { ::unlink(path.c_str()); }

bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

Expected<std::string> ResolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return SystemFailure(Step::Opening, errno, path);
    return std::string(resolved);
}

Expected<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return SystemFailure(Step::Opening, errno, path);
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace platform::files
