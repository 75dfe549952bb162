// Sequential access to the bytes of a file, a pipe or a memory block. The
// reader asks how many of the next bytes exist before it reads or allocates
// for them, so that no length field can make it allocate more than the
// bytes that exist, whether or not their total is known up front.
//
// Both sources offer the same members and the reader is written once, as a
// template over them: every step on bytes already in memory is inlined, so
// a record costs no call into the source unless its buffer must be refilled.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "failure.h"
#include "file_system.h"
#include "fresh_memory.h"

namespace pc3 {

class MemorySource {
public:
    MemorySource(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    // Bytes consumed so far.
    std::uint64_t Offset() const { return offset_; }
    // How many of the next `wanted` bytes exist: `wanted`, or fewer where
    // the bytes end first (or a read failed: see Failed).
    std::uint64_t Available(std::uint64_t wanted) const { return std::min<std::uint64_t>(wanted, size_ - offset_); }
    // A bound on the bytes still to come, no smaller than what Available last
    // found: what an allocation for them may use.
    std::uint64_t BytesToCome() const { return size_ - offset_; }
    // Reads exactly `count` bytes; false on a read failure or at the end.
    bool Read(std::uint8_t* destination, std::size_t count) {
        if (count > size_ - offset_) return false;
        if (count > 0) std::memcpy(destination, bytes_ + offset_, count);
        offset_ += count;
        return true;
    }
    // Moves forward by `count` bytes, which Available found; false on failure.
    bool Skip(std::uint64_t count) {
        if (count > size_ - offset_) return false;
        offset_ += static_cast<std::size_t>(count);
        return true;
    }
    // Puts up to `wanted` of the next bytes, which Available found, in
    // memory in one piece without consuming them, and tells how many are
    // there (fewer where a buffer ends first; none on a read failure). They
    // start at Next() and stay valid until the next Read, Skip or Ahead.
    std::size_t Ahead(std::uint64_t wanted) const { return static_cast<std::size_t>(Available(wanted)); }
    const std::uint8_t* Next() const { return bytes_ + offset_; }
    // How many of the next bytes are in memory at Next() already.
    std::size_t Buffered() const { return size_ - offset_; }
    // Why reading failed, once it has.
    const platform::MaybeFailure& Failed() const { return failure_; }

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
class FileSource {
public:
    FileSource(const std::string& path, std::size_t bufferSize,
               platform::files::FileKinds kinds = platform::files::FileKinds::Any);
    ~FileSource();
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool IsOpen() const { return file_ != platform::files::NoFile; }
    // The size of a regular file; none for a pipe.
    const std::optional<std::uint64_t>& Size() const { return size_; }
    std::size_t BufferSize() const { return bufferSize_; }

    // The members MemorySource describes.
    std::uint64_t Offset() const { return filePosition_ - (end_ - begin_); }
    std::uint64_t Available(std::uint64_t wanted) {
        if (size_) return std::min(wanted, *size_ - std::min(*size_, Offset()));
        return AvailableFromPipe(wanted);
    }
    std::uint64_t BytesToCome() const { return size_ ? *size_ - std::min(*size_, Offset()) : end_ - begin_; }
    bool Read(std::uint8_t* destination, std::size_t count) {
        if (failure_ || count > end_ - begin_) return ReadPastBuffer(destination, count);
        std::memcpy(destination, buffer_.get() + begin_, count);
        begin_ += count;
        return true;
    }
    bool Skip(std::uint64_t count) {
        if (failure_ || count > end_ - begin_) return SkipPastBuffer(count);
        begin_ += static_cast<std::size_t>(count);
        return true;
    }
    std::size_t Ahead(std::uint64_t wanted) {
        if (!failure_ && wanted <= end_ - begin_) return static_cast<std::size_t>(wanted);
        return Refill(wanted);
    }
    const std::uint8_t* Next() const { return buffer_.get() + begin_; }
    std::size_t Buffered() const { return failure_ ? 0 : end_ - begin_; }
    // The failure to open, or the first failure to read; its path is the one
    // the source was opened with.
    const platform::MaybeFailure& Failed() const { return failure_; }

private:
    std::uint64_t AvailableFromPipe(std::uint64_t wanted);
    bool ReadPastBuffer(std::uint8_t* destination, std::size_t count);
    bool SkipPastBuffer(std::uint64_t count);
    std::size_t Refill(std::uint64_t wanted);
    bool ReadFromFile(std::uint8_t* destination, std::size_t count, std::size_t& got);
    void FailShorter();
    void Fail(platform::Failure failure);

    std::string path_;
    platform::files::FileHandle file_ = platform::files::NoFile;
    platform::MaybeFailure failure_;
    std::optional<std::uint64_t> size_;
    std::uint64_t filePosition_ = 0;  // where the next read from the file starts
    platform::FreshMemory buffer_;  // left uninitialised: reads fill it
    std::size_t bufferSize_ = 0;
    std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    bool ended_ = false;  // a pipe's bytes have all arrived
};

}  // namespace pc3
