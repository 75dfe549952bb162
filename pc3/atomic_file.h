// Replaces a file all at once: the new bytes go to a temporary file beside
// the target, which is renamed onto the target only after every byte has
// been written and synced. On any failure the target stays exactly as it was
// and the temporary file is removed.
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

    // Flushes, syncs and closes the temporary file, which stays at
    // TemporaryPath() to be read back. False, with Error() set and the
    // temporary file removed, on failure.
    bool Finish();

    // The finished file, until Replace() or the destructor.
    const std::string& TemporaryPath() const { return temporary_; }

    // Renames the finished temporary file onto the target. False, with
    // Error() set and the target untouched, on failure.
    bool Replace();

    // The system's reason for the first failure.
    const std::string& Error() const { return error_; }

private:
    void Flush();
    void WriteAll(const std::uint8_t* bytes, std::size_t count);
    bool Fail(int errorNumber);
    bool Fail(const std::string& reason);
    void RemoveTemporary();

    std::string target_;
    std::string temporary_;
    platform::files::FileHandle file_ = platform::files::NoFile;
    bool failed_ = false;
    std::string error_;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
};

}  // namespace pc3
