#include "atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "file_system.h"
#include "path_names.h"
#include "process.h"

namespace pc3 {

namespace {

// A hidden name beside the target that no other writer uses: the target's
// name (shortened, so the result stays a legal name) and a random part.
std::string TemporaryPathFor(const std::string& target) {
    static unsigned counter = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    unsigned long long mix = static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
                             (platform::ProcessNumber() << 40) ^ (++counter * 0x9E3779B97F4A7C15ull);
    mix ^= mix >> 29;
    char tag[20];
    std::snprintf(tag, sizeof tag, "%012llx", mix & 0xFFFFFFFFFFFFull);

    const std::size_t nameStart = platform::files::NameStart(target);
    return target.substr(0, nameStart) + "." + target.substr(nameStart, 64) + "." + tag + ".tmp";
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
    std::string ignored;
    if (file_ != platform::files::NoFile) platform::files::Close(file_, ignored);
    file_ = platform::files::NoFile;
    if (!temporary_.empty()) platform::files::Remove(temporary_);
    temporary_.clear();
}

bool AtomicFile::Open(const std::string& targetPath) {
    std::string reason;
    if (!platform::files::InspectTarget(targetPath, target_, reason)) return Fail(reason);

    for (int attempt = 0; attempt < 100 && file_ == platform::files::NoFile; ++attempt) {
        const std::string candidate = TemporaryPathFor(target_.path);
        bool taken = false;
        file_ = platform::files::CreateNew(candidate, taken, reason);
        if (file_ != platform::files::NoFile) {
            temporary_ = candidate;
        } else if (!taken) {
            return Fail(reason);
        }
    }
    if (file_ == platform::files::NoFile) return Fail(EEXIST);
    return true;
}

void AtomicFile::WriteAll(const std::uint8_t* bytes, std::size_t count) {
    std::string reason;
    if (!failed_ && !platform::files::WriteAll(file_, bytes, count, reason)) Fail(reason);
}

void AtomicFile::Flush() {
    const std::size_t pending = used_;
    used_ = 0;
    WriteAll(buffer_.data(), pending);
}

void AtomicFile::Write(const std::uint8_t* bytes, std::size_t count) {
    if (failed_ || file_ == platform::files::NoFile || count == 0) return;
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
    if (file_ == platform::files::NoFile && !failed_) return Fail(EBADF);
    Flush();
    if (failed_) return false;
    std::string reason;
    if (!platform::files::Sync(file_, reason)) return Fail(reason);
    finished_ = true;
    return true;
}

bool AtomicFile::Replace() {
    if (failed_) return false;
    if (!finished_) return Fail(EBADF);
    std::string reason;
    // The permissions come last: the file must stay readable to be read back.
    if (!platform::files::TakePermissionsOf(file_, target_, reason) || !platform::files::Sync(file_, reason))
        return Fail(reason);
    const bool closed = platform::files::Close(file_, reason);
    file_ = platform::files::NoFile;
    if (!closed || !platform::files::RenameOver(temporary_, target_.path, reason)) return Fail(reason);
    temporary_.clear();
    // The target is already replaced, so a folder that cannot be synced (some
    // file systems refuse) does not make the export a failure.
    static_cast<void>(platform::files::SyncFolder(platform::files::FolderOf(target_.path), reason));
    return true;
}

}  // namespace pc3
