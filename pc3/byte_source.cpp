#include "byte_source.h"

#include <algorithm>
#include <cstring>

#include "file_system.h"

namespace pc3 {

bool MemorySource::Read(std::uint8_t* destination, std::size_t count) {
    if (count > size_ - offset_) return false;
    if (count > 0) std::memcpy(destination, bytes_ + offset_, count);
    offset_ += count;
    return true;
}

bool MemorySource::Skip(std::uint64_t count) {
    if (count > size_ - offset_) return false;
    offset_ += static_cast<std::size_t>(count);
    return true;
}

FileSource::FileSource(const std::string& path, std::size_t bufferSize) {
    file_ = platform::files::OpenForReading(path, size_, openError_);
    if (file_ == platform::files::NoFile) return;
    // No larger than the file: a small bank costs no megabyte of buffer.
    bufferSize_ = std::max<std::size_t>(std::min<std::uint64_t>(bufferSize, size_), 16);
    buffer_.reset(new std::uint8_t[bufferSize_]);
}

FileSource::~FileSource() {
    std::string ignored;
    if (file_ != platform::files::NoFile) platform::files::Close(file_, ignored);
}

bool FileSource::ReadFromFile(std::uint8_t* destination, std::size_t count, std::size_t& got) {
    got = platform::files::ReadUpTo(file_, destination, count);
    filePosition_ += got;
    return got > 0 || count == 0;
}

bool FileSource::Read(std::uint8_t* destination, std::size_t count) {
    const std::size_t buffered = std::min(count, end_ - begin_);
    std::memcpy(destination, buffer_.get() + begin_, buffered);
    begin_ += buffered;
    destination += buffered;
    count -= buffered;
    if (count == 0) return true;

    std::size_t got = 0;
    if (count >= bufferSize_) {
        ReadFromFile(destination, count, got);
        return got == count;
    }
    begin_ = end_ = 0;
    ReadFromFile(buffer_.get(), bufferSize_, got);
    end_ = got;
    if (got < count) return false;
    std::memcpy(destination, buffer_.get(), count);
    begin_ = count;
    return true;
}

bool FileSource::Skip(std::uint64_t count) {
    const std::size_t buffered = end_ - begin_;
    if (count <= buffered) {
        begin_ += static_cast<std::size_t>(count);
        return true;
    }
    const std::uint64_t target = Offset() + count;
    begin_ = end_ = 0;
    if (!platform::files::SeekTo(file_, target)) return false;
    filePosition_ = target;
    return true;
}

}  // namespace pc3
