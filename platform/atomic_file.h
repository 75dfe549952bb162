// Replaces a file all at once, in this order of steps:
//   1. create a temporary file beside the target, readable and writable by
//      its owner alone (Open);
//   2. write every byte into it (Write, Finish);
//   3. open it to be read back (TemporaryPath), while it is still the
//      owner's to read;
//   4. give it the target's permissions and owner, its last change, and
//      start its one sync, which runs while it is read back (StartSync);
//   5. wait for the sync, close it, rename it over the target, and sync the
//      folder, so that its bytes are durable before any name leads to them,
//      and the new name before success is reported (Replace).
// A crash at any moment leaves the target's old bytes or its new ones,
// never a mix. On any failure the target stays exactly as it was and the
// temporary file is removed. Every failure names the target as given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "byte_sink.h"
#include "failure.h"
#include "file_system.h"
#include "fresh_memory.h"

namespace platform::files {

constexpr std::size_t DefaultWriteBufferSize = std::size_t{1} << 20;
constexpr std::uint64_t WriteBackStep = std::uint64_t{16} << 20;

class AtomicFile final : public ByteSink {
public:
    explicit AtomicFile(std::size_t bufferSize = DefaultWriteBufferSize);
    ~AtomicFile() override;  // removes the temporary file unless it replaced the target
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file in the target's folder; a failure (step
    // Opening) when it cannot be created or the target cannot be replaced.
    [[nodiscard]] MaybeFailure Open(const std::string& targetPath);

    // Buffered; a failure is remembered and reported by Finish.
    void Write(const std::uint8_t* bytes, std::size_t count) override;

    // Writes what is buffered; the file stays at TemporaryPath() to be read
    // back. On failure the temporary file is removed.
    [[nodiscard]] MaybeFailure Finish();

    // The finished file, until Replace() or the destructor.
    const std::string& TemporaryPath() const { return temporary_; }

    // Gives the finished file the target's permissions and starts its sync.
    [[nodiscard]] MaybeFailure StartSync();

    // Puts the synced temporary file in the target's place, durably: waits
    // for the sync StartSync started (a failure if it was not started). On
    // failure the target is untouched.
    [[nodiscard]] MaybeFailure Replace();

private:
    void Flush();
    void WriteAll(const std::uint8_t* bytes, std::size_t count);
    // Keeps the first failure, naming the target, and removes the temporary file.
    Failure Fail(Failure failure);
    void RemoveTemporary();

    std::string targetPath_;  // as given
    Target target_;
    std::string temporary_;
    FileHandle file_ = NoFile;
    bool finished_ = false;
    bool syncStarted_ = false;
    PendingSync sync_;
    PendingSync writeBack_;  // of the bytes from writeBackFrom_ on, started every WriteBackStep
    std::uint64_t written_ = 0;  // bytes in the file so far
    std::uint64_t writeBackFrom_ = 0;
    MaybeFailure failure_;
    std::size_t bufferSize_;
    FreshMemory buffer_;  // left uninitialised: only its first used_ bytes count
    std::size_t used_ = 0;
};

}  // namespace platform::files
