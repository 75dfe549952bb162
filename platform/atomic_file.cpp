#include "atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "file_system.h"
#include "path_names.h"
#include "process.h"

namespace platform::files {

namespace {

// A hidden name beside the target: the target's name (shortened, so the
// result stays a legal name) and a part made of the time, the process and
// the attempt. The file is created exclusively, so a name another writer
// took at the same moment only makes the next attempt try another.
std::string TemporaryPathFor(const std::string& target, unsigned attempt) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    unsigned long long mix =
        static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
        (ProcessNumber() << 40) ^ ((attempt + 1ull) * 0x9E3779B97F4A7C15ull);
    mix ^= mix >> 29;
    char tag[20];
    std::snprintf(tag, sizeof tag, "%012llx", mix & 0xFFFFFFFFFFFFull);

    const std::size_t nameStart = NameStart(target);
    return target.substr(0, nameStart) + "." + target.substr(nameStart, 64) + "." + tag + ".tmp";
}

}  // namespace

AtomicFile::AtomicFile(std::size_t bufferSize) : bufferSize_(std::max<std::size_t>(bufferSize, 64)) {
    std::size_t allocated = bufferSize_;  // may be more: only bufferSize_ bytes are used
    buffer_ = AllocateFresh(allocated);
}

AtomicFile::~AtomicFile() { RemoveTemporary(); }

Failure AtomicFile::Fail(Failure failure) {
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
    static_cast<void>(writeBack_.Wait());
    static_cast<void>(sync_.Wait());
    if (file_ != NoFile) static_cast<void>(Close(file_));
    file_ = NoFile;
    if (!temporary_.empty()) Remove(temporary_);
    temporary_.clear();
}

MaybeFailure AtomicFile::Open(const std::string& targetPath) {
    targetPath_ = targetPath;
    Expected<Target> target = InspectTarget(targetPath);
    if (!target) return Fail(target.Error());
    target_ = *target;

    for (unsigned attempt = 0; attempt < 100 && file_ == NoFile; ++attempt) {
        const std::string candidate = TemporaryPathFor(target_.path, attempt);
        Expected<FileHandle> created = CreateNew(candidate);
        if (created) {
            file_ = *created;
            temporary_ = candidate;
        } else if (!NameTaken(created.Error())) {
            return Fail(created.Error());
        }
    }
    if (file_ == NoFile)
        return Fail({Step::Opening, targetPath, std::strerror(EEXIST), EEXIST});
    return std::nullopt;
}

void AtomicFile::WriteAll(const std::uint8_t* bytes, std::size_t count) {
    if (failure_) return;
    if (MaybeFailure failure = files::WriteAll(file_, bytes, count)) {
        Fail(*failure);
        return;
    }
    written_ += count;
    // The disk writes these bytes while the rest are written and read back.
    // Started in large steps on a thread of their own: started after each
    // buffer on this thread, they cost the writing more than the sync saved.
    if (written_ - writeBackFrom_ >= WriteBackStep) {
        static_cast<void>(writeBack_.Wait());
        writeBack_ = StartWriteBack(file_, writeBackFrom_, written_ - writeBackFrom_);
        writeBackFrom_ = written_;
    }
}

void AtomicFile::Flush() {
    const std::size_t pending = used_;
    used_ = 0;
    WriteAll(buffer_.get(), pending);
}

void AtomicFile::Write(const std::uint8_t* bytes, std::size_t count) {
    if (failure_ || file_ == NoFile || count == 0) return;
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

MaybeFailure AtomicFile::Finish() {
    if (failure_) return failure_;
    if (file_ == NoFile) return Fail({Step::Writing, {}, std::strerror(EBADF), EBADF});
    Flush();
    if (failure_) return failure_;
    finished_ = true;
    return std::nullopt;
}

MaybeFailure AtomicFile::StartSync() {
    if (failure_) return failure_;
    if (!finished_ || syncStarted_) return Fail({Step::Syncing, {}, std::strerror(EBADF), EBADF});
    static_cast<void>(writeBack_.Wait());  // a hint, whose file stays open until it is done
    // The permissions are the file's last change, so its one sync comes after them.
    if (MaybeFailure failure = TakePermissionsOf(file_, target_)) return Fail(*failure);
    sync_ = files::StartSync(file_);
    syncStarted_ = true;
    return std::nullopt;
}

MaybeFailure AtomicFile::Replace() {
    if (failure_) return failure_;
    if (!syncStarted_) return Fail({Step::Replacing, {}, std::strerror(EBADF), EBADF});
    // Durable before any name leads to it.
    if (MaybeFailure failure = sync_.Wait()) return Fail(*failure);
    MaybeFailure closing = Close(file_);
    file_ = NoFile;
    if (closing) return Fail(*closing);
    if (MaybeFailure failure = RenameOver(temporary_, target_.path)) return Fail(*failure);
    temporary_.clear();
    // The target is already replaced, so a folder that cannot be synced (some
    // file systems refuse) does not make the export a failure.
    static_cast<void>(SyncFolder(FolderOf(target_.path)));
    return std::nullopt;
}

}  // namespace platform::files
