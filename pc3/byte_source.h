// Sequential access to the bytes of a file, a pipe or a memory block. The
// reader asks how many of the next bytes exist before it reads or allocates
// for them, so that no length field can make it allocate more than the
// bytes that exist, whether or not their total is known up front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "failure.h"
#include "file_system.h"

namespace pc3 {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Bytes consumed so far.
    virtual std::uint64_t Offset() const = 0;
    // How many of the next `wanted` bytes exist: `wanted`, or fewer where
    // the bytes end first (or a read failed: see Failed).
    virtual std::uint64_t Available(std::uint64_t wanted) = 0;
    // A bound on the bytes still to come, no smaller than what Available last
    // found: what an allocation for them may use.
    virtual std::uint64_t BytesToCome() const = 0;
    // Reads exactly `count` bytes; false on a read failure or at the end.
    virtual bool Read(std::uint8_t* destination, std::size_t count) = 0;
    // Moves forward by `count` bytes, which Available found; false on failure.
    virtual bool Skip(std::uint64_t count) = 0;
    // Why reading failed, once it has.
    virtual const platform::MaybeFailure& Failed() const = 0;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    std::uint64_t Offset() const override { return offset_; }
    std::uint64_t Available(std::uint64_t wanted) override;
    std::uint64_t BytesToCome() const override { return size_ - offset_; }
    bool Read(std::uint8_t* destination, std::size_t count) override;
    bool Skip(std::uint64_t count) override;
    const platform::MaybeFailure& Failed() const override { return failure_; }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t offset_ = 0;
    platform::MaybeFailure failure_;  // never set: memory does not fail
};

// Reads a file through one buffer, so that small reads and short skips cost
// no system call. A regular file's size is known: large reads go straight
// into the caller's memory and long skips seek. A pipe, FIFO or device is
// read strictly in order: the buffer reads ahead for Available, growing
// only as bytes arrive, and skips read.
class FileSource final : public ByteSource {
public:
    FileSource(const std::string& path, std::size_t bufferSize);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool IsOpen() const { return file_ != platform::files::NoFile; }
    // The size of a regular file; none for a pipe.
    const std::optional<std::uint64_t>& Size() const { return size_; }

    std::uint64_t Offset() const override { return filePosition_ - (end_ - begin_); }
    std::uint64_t Available(std::uint64_t wanted) override;
    std::uint64_t BytesToCome() const override;
    bool Read(std::uint8_t* destination, std::size_t count) override;
    bool Skip(std::uint64_t count) override;
    // The failure to open, or the first failure to read; its path is the one
    // the source was opened with.
    const platform::MaybeFailure& Failed() const override { return failure_; }

private:
    bool ReadFromFile(std::uint8_t* destination, std::size_t count, std::size_t& got);
    void Fail(platform::Failure failure);

    std::string path_;
    platform::files::FileHandle file_ = platform::files::NoFile;
    platform::MaybeFailure failure_;
    std::optional<std::uint64_t> size_;
    std::uint64_t filePosition_ = 0;  // where the next read from the file starts
    std::unique_ptr<std::uint8_t[]> buffer_;  // left uninitialised: reads fill it
    std::size_t bufferSize_ = 0;
    std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    bool ended_ = false;  // a pipe's bytes have all arrived
};

}  // namespace pc3
