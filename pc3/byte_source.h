// Sequential access to the bytes of a file or of a memory block, with the
// total size known up front so that no length field can make the reader
// allocate more than the bytes that exist.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "file_system.h"

namespace pc3 {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    virtual std::uint64_t Offset() const = 0;
    // Reads exactly `count` bytes; false on a read error or at the end.
    virtual bool Read(std::uint8_t* destination, std::size_t count) = 0;
    // Moves forward by `count` bytes; false on a seek error.
    virtual bool Skip(std::uint64_t count) = 0;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    std::uint64_t Offset() const override { return offset_; }
    bool Read(std::uint8_t* destination, std::size_t count) override;
    bool Skip(std::uint64_t count) override;

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

// Reads a file through one buffer, so that small reads and short skips cost
// no system call; large reads go straight into the caller's memory.
class FileSource final : public ByteSource {
public:
    FileSource(const std::string& path, std::size_t bufferSize);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool IsOpen() const { return file_ != platform::files::NoFile; }
    const std::string& OpenError() const { return openError_; }

    std::uint64_t Size() const override { return size_; }
    std::uint64_t Offset() const override { return filePosition_ - (end_ - begin_); }
    bool Read(std::uint8_t* destination, std::size_t count) override;
    bool Skip(std::uint64_t count) override;

private:
    bool ReadFromFile(std::uint8_t* destination, std::size_t count, std::size_t& got);

    platform::files::FileHandle file_ = platform::files::NoFile;
    std::string openError_;
    std::uint64_t size_ = 0;
    std::uint64_t filePosition_ = 0;  // where the next read from the file starts
    std::unique_ptr<std::uint8_t[]> buffer_;  // left uninitialised: reads fill it
    std::size_t bufferSize_ = 0;
    std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
};

}  // namespace pc3
