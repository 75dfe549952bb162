#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc3 {

namespace {

// Writing through a symbolic link replaces the file it points to, as
// writing into the link would, rather than the link itself.
std::string ResolveLink(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name beside the target that no other writer uses: the target's
// name (shortened, so the result stays a legal name) and a random part.
std::string TemporaryPathFor(const std::string& target) {
    static unsigned counter = 0;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) ^
                             (static_cast<unsigned long long>(now.tv_sec) << 20) ^
                             (static_cast<unsigned long long>(::getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ull);
    mix ^= mix >> 29;
    char tag[20];
    std::snprintf(tag, sizeof tag, "%012llx", mix & 0xFFFFFFFFFFFFull);

    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name.substr(0, 64) + "." + tag + ".tmp";
}

}  // namespace

AtomicFile::AtomicFile(std::size_t bufferSize) : buffer_(std::max<std::size_t>(bufferSize, 64)) {}

AtomicFile::~AtomicFile() { RemoveTemporary(); }

bool AtomicFile::Fail(int errorNumber) { return Fail(std::strerror(errorNumber)); }

bool AtomicFile::Fail(const std::string& reason) {
    if (!failed_) error_ = reason;
    failed_ = true;
    RemoveTemporary();
    return false;
}

void AtomicFile::RemoveTemporary() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool AtomicFile::Open(const std::string& targetPath) {
    target_ = ResolveLink(targetPath);

    // A file that is replaced keeps its permissions and, where allowed, its
    // owner; a new file gets the usual 0666 less the umask.
    struct stat existing {};
    const bool replaces = ::stat(target_.c_str(), &existing) == 0;
    if (!replaces && errno != ENOENT) return Fail(errno);
    if (replaces) {
        if (S_ISDIR(existing.st_mode)) return Fail(EISDIR);
        if (!S_ISREG(existing.st_mode)) return Fail("not a regular file");
        // A file its owner made read-only is not replaced behind their back.
        if (::access(target_.c_str(), W_OK) != 0) return Fail(errno);
    }

    const mode_t createMode = replaces ? S_IRUSR | S_IWUSR : 0666;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const std::string candidate = TemporaryPathFor(target_);
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd_ >= 0) {
            temporary_ = candidate;
        } else if (errno != EEXIST) {
            return Fail(errno);
        }
    }
    if (fd_ < 0) return Fail(EEXIST);

    if (replaces) {
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            static_cast<void>(::fchown(fd_, existing.st_uid, existing.st_gid));  // only root may
        if (::fchmod(fd_, existing.st_mode & 0777) != 0) return Fail(errno);
    }
    return true;
}

void AtomicFile::WriteAll(const std::uint8_t* bytes, std::size_t count) {
    while (count > 0 && !failed_) {
        const ssize_t written = ::write(fd_, bytes, count);
        if (written < 0) {
            if (errno != EINTR) Fail(errno);
            continue;
        }
        if (written == 0) {
            Fail(EIO);
            continue;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void AtomicFile::Flush() {
    const std::size_t pending = used_;
    used_ = 0;
    WriteAll(buffer_.data(), pending);
}

void AtomicFile::Write(const std::uint8_t* bytes, std::size_t count) {
    if (failed_ || fd_ < 0 || count == 0) return;
    if (count > buffer_.size() - used_) Flush();
    // Large blocks go straight to the file, saving a copy.
    if (count >= buffer_.size()) {
        WriteAll(bytes, count);
        return;
    }
    if (failed_) return;
    std::memcpy(buffer_.data() + used_, bytes, count);
    used_ += count;
}

bool AtomicFile::Finish() {
    if (fd_ < 0 && !failed_) return Fail(EBADF);
    Flush();
    if (failed_) return false;
    if (::fsync(fd_) != 0) return Fail(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return Fail(errno);
    return true;
}

bool AtomicFile::Replace() {
    if (failed_) return false;
    if (fd_ >= 0 || temporary_.empty()) return Fail(EBADF);  // not finished
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
    temporary_.clear();

    // Makes the rename itself durable. The target is already replaced, so a
    // failure here is not reported as a failed write.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        static_cast<void>(::fsync(folder));
        ::close(folder);
    }
    return true;
}

}  // namespace pc3
