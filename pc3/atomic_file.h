// Replaces a file all at once, in this order of steps:
//   1. create a temporary file beside the target, readable and writable by
//      its owner alone;
//   2. write every byte into it and sync it (Finish), so that its bytes are
//      durable before any name leads to them;
//   3. leave it to be read back (TemporaryPath);
//   4. give it the target's permissions and owner, sync that, close it,
//      rename it over the target, and sync the folder, so that the new name
//      is durable before success is reported (Replace).
// A crash at any moment leaves the target's old bytes or its new ones,
// never a mix. On any failure the target stays exactly as it was and the
// temporary file is removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "byte_sink.h"
#include "file_system.h"

namespace pc3 {

constexpr std::size_t DefaultWriteBufferSize = std::size_t{1} << 20;

class AtomicFile final : public ByteSink {
public:
    explicit AtomicFile(std::size_t bufferSize = DefaultWriteBufferSize);
    ~AtomicFile() override;  // removes the temporary file unless it replaced the target
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file in the target's folder. False, with Error()
    // set, when it cannot be created or the target cannot be replaced.
    bool Open(const std::string& targetPath);

    // Buffered; a failure is remembered and reported by Finish.
    void Write(const std::uint8_t* bytes, std::size_t count) override;

    // Flushes and syncs the temporary file, which stays at TemporaryPath()
    // to be read back. False, with Error() set and the temporary file
    // removed, on failure.
    bool Finish();

    // The finished file, until Replace() or the destructor.
    const std::string& TemporaryPath() const { return temporary_; }

    // Puts the finished temporary file in the target's place, durably.
    // False, with Error() set and the target untouched, on failure.
    bool Replace();

    // The system's reason for the first failure.
    const std::string& Error() const { return error_; }

private:
    void Flush();
    void WriteAll(const std::uint8_t* bytes, std::size_t count);
    bool Fail(int errorNumber);
    bool Fail(const std::string& reason);
    void RemoveTemporary();

    platform::files::Target target_;
    std::string temporary_;
    platform::files::FileHandle file_ = platform::files::NoFile;
    bool finished_ = false;
    bool failed_ = false;
    std::string error_;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
};

}  // namespace pc3
