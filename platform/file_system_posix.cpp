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

bool Failed(std::string& error, int errorNumber = errno) {
    error = std::strerror(errorNumber);
    return false;
}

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

FileHandle OpenForReading(const std::string& path, std::uint64_t& size, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Failed(error);
        return NoFile;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        Failed(error, S_ISDIR(status.st_mode) ? EISDIR : errno);
        ::close(fd);
        return NoFile;
    }
    size = static_cast<std::uint64_t>(status.st_size);
    return fd;
}

std::size_t ReadUpTo(FileHandle file, std::uint8_t* destination, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(Descriptor(file), destination + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

bool SeekTo(FileHandle file, std::uint64_t offset) {
    return ::lseek(Descriptor(file), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

bool InspectTarget(const std::string& path, Target& target, std::string& error) {
    target = Target{};
    target.path = ResolveLink(path);
    struct stat existing {};
    target.exists = ::stat(target.path.c_str(), &existing) == 0;
    if (!target.exists) {
        const int statError = errno;
        target.mode = NewFileMode();
        return statError == ENOENT || Failed(error, statError);
    }
    if (S_ISDIR(existing.st_mode)) return Failed(error, EISDIR);
    if (!S_ISREG(existing.st_mode)) {
        error = "not a regular file";
        return false;
    }
    // A file its owner made read-only is not replaced behind their back.
    if (::access(target.path.c_str(), W_OK) != 0) return Failed(error);
    target.mode = existing.st_mode & 0777;
    target.owner = existing.st_uid;
    target.group = existing.st_gid;
    return true;
}

FileHandle CreateNew(const std::string& path, bool& alreadyExists, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    alreadyExists = fd < 0 && errno == EEXIST;
    if (fd < 0) Failed(error);
    return fd < 0 ? NoFile : fd;
}

bool WriteAll(FileHandle file, const std::uint8_t* bytes, std::size_t count, std::string& error) {
    while (count > 0) {
        const ssize_t written = ::write(Descriptor(file), bytes, count);
        if (written < 0) {
            if (errno != EINTR) return Failed(error);
            continue;
        }
        if (written == 0) return Failed(error, EIO);
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool Sync(FileHandle file, std::string& error) { return ::fsync(Descriptor(file)) == 0 || Failed(error); }

// A replaced file keeps its permissions and, where allowed, its owner; a
// new file gets the usual 0666 less the umask.
bool TakePermissionsOf(FileHandle file, const Target& target, std::string& error) {
    if (target.exists && (target.owner != ::geteuid() || target.group != ::getegid()))
        static_cast<void>(::fchown(Descriptor(file), target.owner, target.group));  // only root may
    return ::fchmod(Descriptor(file), static_cast<mode_t>(target.mode)) == 0 || Failed(error);
}

bool Close(FileHandle file, std::string& error) { return ::close(Descriptor(file)) == 0 || Failed(error); }

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    return ::rename(from.c_str(), to.c_str()) == 0 || Failed(error);
}

bool SyncFolder(const std::string& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed(error);
    const bool synced = ::fsync(fd) == 0 || Failed(error);
    ::close(fd);
    return synced;
}

void Remove(const std::string& path) { ::unlink(path.c_str()); }

bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

}  // namespace platform::files
