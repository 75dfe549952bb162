// Replaces a file all at once, in this order of steps:
//   1. create a temporary file beside the target, readable and writable by
//      its owner alone (Open);
//   2. write every byte into it (Write, Finish);
//   3. leave it to be read back (TemporaryPath);
//   4. give it the target's permissions and owner, sync it (its one sync,
//      after its last change), close it, rename it over the target, and
//      sync the folder, so that its bytes are durable before any name leads
//      to them, and the new name before success is reported (Replace).
// A crash at any moment leaves the target's old bytes or its new ones,
// never a mix. On any failure the target stays exactly as it was and the
// temporary file is removed. Every failure names the target as given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "byte_sink.h"
#include "failure.h"
#include "file_system.h"

namespace pc3 {

constexpr std::size_t DefaultWriteBufferSize = std::size_t{1} << 20;

class AtomicFile final : public ByteSink {
public:
    explicit AtomicFile(std::size_t bufferSize = DefaultWriteBufferSize);
    ~AtomicFile() override;  // removes the temporary file unless it replaced the target
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file in the target's folder; a failure (step
    // Opening) when it cannot be created or the target cannot be replaced.
    [[nodiscard]] platform::MaybeFailure Open(const std::string& targetPath);

    // Buffered; a failure is remembered and reported by Finish.
    void Write(const std::uint8_t* bytes, std::size_t count) override;

    // Writes what is buffered; the file stays at TemporaryPath() to be read
    // back. On failure the temporary file is removed.
    [[nodiscard]] platform::MaybeFailure Finish();

    // The finished file, until Replace() or the destructor.
    const std::string& TemporaryPath() const { return temporary_; }

    // Puts the finished temporary file in the target's place, durably. On
    // failure the target is untouched.
    [[nodiscard]] platform::MaybeFailure Replace();

private:
    void Flush();
    void WriteAll(const std::uint8_t* bytes, std::size_t count);
    // Keeps the first failure, naming the target, and removes the temporary file.
    platform::Failure Fail(platform::Failure failure);
    void RemoveTemporary();

    std::string targetPath_;  // as given
    platform::files::Target target_;
    std::string temporary_;
    platform::files::FileHandle file_ = platform::files::NoFile;
    bool finished_ = false;
    platform::MaybeFailure failure_;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;  // bytes in the file so far
};

}  // namespace pc3
