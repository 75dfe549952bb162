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

AtomicFile::AtomicFile(std::size_t bufferSize) : bufferSize_(std::max<std::size_t>(bufferSize, 64)) {
    std::size_t allocated = bufferSize_;  // may be more: only bufferSize_ bytes are used
    buffer_ = platform::AllocateFresh(allocated);
}

AtomicFile::~AtomicFile() { RemoveTemporary(); }

platform::Failure AtomicFile::Fail(platform::Failure failure) {
    if (!failure_) {
        failure.path = targetPath_;
        failure_ = std::move(failure);
    }
    RemoveTemporary();
    return *failure_;
}

void AtomicFile::RemoveTemporary() {
    // Nothing of the temporary file is kept, so neither a failing sync nor a
    // failing close changes anything; the sync is waited for before its file
    // is closed.
    static_cast<void>(sync_.Wait());
    if (file_ != platform::files::NoFile) static_cast<void>(platform::files::Close(file_));
    file_ = platform::files::NoFile;
    if (!temporary_.empty()) platform::files::Remove(temporary_);
    temporary_.clear();
}

platform::MaybeFailure AtomicFile::Open(const std::string& targetPath) {
    targetPath_ = targetPath;
    platform::Expected<platform::files::Target> target = platform::files::InspectTarget(targetPath);
    if (!target) return Fail(target.Error());
    target_ = *target;

    for (int attempt = 0; attempt < 100 && file_ == platform::files::NoFile; ++attempt) {
        const std::string candidate = TemporaryPathFor(target_.path);
        platform::Expected<platform::files::FileHandle> created = platform::files::CreateNew(candidate);
        if (created) {
            file_ = *created;
            temporary_ = candidate;
        } else if (!platform::files::NameTaken(created.Error())) {
            return Fail(created.Error());
        }
    }
    if (file_ == platform::files::NoFile)
        return Fail({platform::Step::Opening, targetPath, std::strerror(EEXIST), EEXIST});
    return std::nullopt;
}

void AtomicFile::WriteAll(const std::uint8_t* bytes, std::size_t count) {
    if (failure_) return;
    if (platform::MaybeFailure failure = platform::files::WriteAll(file_, bytes, count)) {
        Fail(*failure);
        return;
    }
    // The disk writes these bytes while the rest are copied and read back.
    platform::files::StartWriteBack(file_, written_, count);
    written_ += count;
}

void AtomicFile::Flush() {
    const std::size_t pending = used_;
    used_ = 0;
    WriteAll(buffer_.get(), pending);
}

void AtomicFile::Write(const std::uint8_t* bytes, std::size_t count) {
    if (failure_ || file_ == platform::files::NoFile || count == 0) return;
    if (count > bufferSize_ - used_) Flush();
    // Large blocks go straight to the file, saving a copy.
    if (count >= bufferSize_) {
        WriteAll(bytes, count);
        return;
    }
    if (failure_) return;
    std::memcpy(buffer_.get() + used_, bytes, count);
    used_ += count;
}

platform::MaybeFailure AtomicFile::Finish() {
    if (failure_) return failure_;
    if (file_ == platform::files::NoFile) return Fail({platform::Step::Writing, {}, std::strerror(EBADF), EBADF});
    Flush();
    if (failure_) return failure_;
    finished_ = true;
    return std::nullopt;
}

platform::MaybeFailure AtomicFile::StartSync() {
    if (failure_) return failure_;
    if (!finished_ || syncStarted_) return Fail({platform::Step::Syncing, {}, std::strerror(EBADF), EBADF});
    // The permissions are the file's last change, so its one sync comes after them.
    if (platform::MaybeFailure failure = platform::files::TakePermissionsOf(file_, target_)) return Fail(*failure);
    sync_ = platform::files::StartSync(file_);
    syncStarted_ = true;
    return std::nullopt;
}

platform::MaybeFailure AtomicFile::Replace() {
    if (failure_) return failure_;
    if (!finished_) return Fail({platform::Step::Replacing, {}, std::strerror(EBADF), EBADF});
    if (!syncStarted_) {
        if (platform::MaybeFailure failure = StartSync()) return failure;
    }
    // Durable before any name leads to it.
    if (platform::MaybeFailure failure = sync_.Wait()) return Fail(*failure);
    platform::MaybeFailure closing = platform::files::Close(file_);
    file_ = platform::files::NoFile;
    if (closing) return Fail(*closing);
    if (platform::MaybeFailure failure = platform::files::RenameOver(temporary_, target_.path)) return Fail(*failure);
    temporary_.clear();
    // The target is already replaced, so a folder that cannot be synced (some
    // file systems refuse) does not make the export a failure.
    static_cast<void>(platform::files::SyncFolder(platform::files::FolderOf(target_.path)));
    return std::nullopt;
}

}  // namespace pc3
