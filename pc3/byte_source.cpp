#include "byte_source.h"

#include <algorithm>
#include <cstring>

#include "file_system.h"

namespace pc3 {

FileSource::FileSource(const std::string& path, std::size_t bufferSize, platform::files::FileKinds kinds)
    : path_(path) {
    platform::Expected<platform::files::OpenFile> opened = platform::files::OpenForReading(path, kinds);
    if (!opened) {
        Fail(opened.Error());
        return;
    }
    file_ = opened->handle;
    size_ = opened->size;
    // No larger than a regular file: a small bank costs no megabyte of buffer.
    bufferSize_ = std::max<std::size_t>(size_ ? std::min<std::uint64_t>(bufferSize, *size_) : bufferSize, 16);
    std::size_t allocated = bufferSize_;  // may be more: only bufferSize_ bytes are used
    buffer_ = platform::AllocateFresh(allocated);
}

FileSource::~FileSource() {
    if (file_ != platform::files::NoFile) static_cast<void>(platform::files::Close(file_));  // nothing was written
}

// Fewer bytes than the reader was told exist: the file changed under it.
void FileSource::FailShorter() { Fail({platform::Step::Reading, path_, "the file got shorter while it was read", 0}); }

void FileSource::Fail(platform::Failure failure) {
    if (failure_) return;
    failure.path = path_;
    failure_ = std::move(failure);
}

bool FileSource::ReadFromFile(std::uint8_t* destination, std::size_t count, std::size_t& got) {
    got = 0;
    if (failure_) return false;
    const platform::Expected<std::size_t> read = platform::files::ReadUpTo(file_, destination, count);
    if (!read) {
        Fail(read.Error());
        return false;
    }
    got = *read;
    filePosition_ += got;
    if (got < count) ended_ = true;
    return true;
}

std::uint64_t FileSource::AvailableFromPipe(std::uint64_t wanted) {
    // Read ahead until `wanted` bytes are buffered or no more come.
    // The buffer grows only when it is full of bytes that arrived, so it
    // never holds more than twice what exists.
    while (end_ - begin_ < wanted && !ended_ && !failure_) {
        if (end_ == bufferSize_ && begin_ > 0) {
            std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        } else if (end_ == bufferSize_) {
            std::size_t allocated = bufferSize_ * 2;
            platform::FreshMemory larger = platform::AllocateFresh(allocated);
            std::memcpy(larger.get(), buffer_.get(), end_);
            buffer_ = std::move(larger);
            bufferSize_ *= 2;
        }
        std::size_t got = 0;
        ReadFromFile(buffer_.get() + end_, bufferSize_ - end_, got);
        end_ += got;
    }
    return std::min<std::uint64_t>(wanted, end_ - begin_);
}

bool FileSource::ReadPastBuffer(std::uint8_t* destination, std::size_t count) {
    if (failure_) return false;
    const std::size_t buffered = std::min(count, end_ - begin_);
    std::memcpy(destination, buffer_.get() + begin_, buffered);
    begin_ += buffered;
    destination += buffered;
    count -= buffered;
    if (count == 0) return true;

    std::size_t got = 0;
    if (count >= bufferSize_) {
        ReadFromFile(destination, count, got);
    } else {
        begin_ = end_ = 0;
        ReadFromFile(buffer_.get(), bufferSize_, got);
        end_ = got;
        const std::size_t taken = std::min(got, count);
        std::memcpy(destination, buffer_.get(), taken);
        begin_ = taken;
        got = taken;
    }
    if (got == count) return true;
    FailShorter();
    return false;
}

bool FileSource::SkipPastBuffer(std::uint64_t count) {
    if (failure_) return false;
    const std::size_t buffered = end_ - begin_;
    if (count <= buffered) {
        begin_ += static_cast<std::size_t>(count);
        return true;
    }
    if (!size_) {
        // A pipe cannot seek: read past the bytes.
        count -= buffered;
        begin_ = end_ = 0;
        while (count > 0) {
            std::size_t got = 0;
            if (!ReadFromFile(buffer_.get(), static_cast<std::size_t>(std::min<std::uint64_t>(count, bufferSize_)), got))
                return false;
            if (got == 0) return false;
            count -= got;
        }
        return true;
    }
    const std::uint64_t beyond = count - buffered;  // bytes to pass after the buffered ones
    if (beyond < bufferSize_) {
        // The next buffer of the file holds the place: reading it there costs
        // the one call that reading it after a seek would cost, and no seek.
        begin_ = end_ = 0;
        std::size_t got = 0;
        if (!ReadFromFile(buffer_.get(), bufferSize_, got)) return false;
        end_ = got;
        if (got < beyond) {
            FailShorter();
            return false;
        }
        begin_ = static_cast<std::size_t>(beyond);
        return true;
    }
    const std::uint64_t target = Offset() + count;
    begin_ = end_ = 0;
    if (platform::MaybeFailure failure = platform::files::SeekTo(file_, target)) {
        Fail(*failure);
        return false;
    }
    filePosition_ = target;
    return true;
}

std::size_t FileSource::Refill(std::uint64_t wanted) {
    if (failure_) return 0;
    if (!size_) return static_cast<std::size_t>(AvailableFromPipe(wanted));
    // Keeps the unread bytes, moved to the front, and fills the rest.
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    std::size_t got = 0;
    if (!ReadFromFile(buffer_.get() + end_, bufferSize_ - end_, got)) return 0;
    end_ += got;
    const std::size_t expected = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, bufferSize_));
    if (end_ < expected) {
        FailShorter();
        return 0;
    }
    return expected;
}

}  // namespace pc3
