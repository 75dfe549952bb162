#include "pc3_object.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "pc3_format.h"

namespace pc3 {

PC3ObjectArray::PC3ObjectArray(std::size_t blockSize) : blockSize_(std::max<std::size_t>(blockSize, 1)) {}

std::uint8_t* PC3ObjectArray::Room(std::size_t length, std::size_t bytesToCome) {
    if (length > freeBytes_) {
        // A record larger than a block gets a block of its own.
        std::size_t size = std::max(length, std::min(blockSize_, bytesToCome));
        blocks_.push_back(platform::AllocateFresh(size));
        free_ = blocks_.back().get();
        freeBytes_ = size;
        newestBlockSize_ = size;
    }
    return free_;
}

PC3Object ObjectAt(const std::uint8_t* record, std::size_t length) {
    PC3Object object;
    object.data = record;
    object.length = static_cast<std::int32_t>(length);
    if (length >= pc3::NumberOffset + 4)
        object.number = static_cast<std::int32_t>(pc3::LoadBigEndian(record + pc3::NumberOffset));
    // A record too short for a name gets an empty one at its end: the name
    // always points into the record, never nowhere.
    object.name = std::string_view(reinterpret_cast<const char*>(record) + std::min(length, pc3::NameOffset), 0);
    if (length > pc3::NameOffset) {
        // The name ends at its zero byte, or at the record's end without one.
        const char* name = reinterpret_cast<const char*>(record + pc3::NameOffset);
        const std::size_t room = length - pc3::NameOffset;
        const void* end = std::memchr(name, 0, room);
        object.name = std::string_view(name, end ? static_cast<std::size_t>(static_cast<const char*>(end) - name) : room);
    }
    return object;
}

PC3Object* PC3ObjectArray::NextSlot() {
    if (count_ == capacity_) {
        std::size_t objects = (std::size_t{1} << chunks_.size()) << FirstChunkBits;
        std::size_t bytes = objects * sizeof(PC3Object);
        chunkBlocks_.push_back(platform::AllocateFresh(bytes));
        chunks_.push_back(reinterpret_cast<PC3Object*>(chunkBlocks_.back().get()));
        capacity_ += objects;
    }
    const std::size_t last = chunks_.size() - 1;
    return chunks_[last] + (count_ - (((std::size_t{1} << last) - 1) << FirstChunkBits));
}

const PC3Object& PC3ObjectArray::AddWritten(std::size_t length) {
    PC3Object* slot = NextSlot();
    new (slot) PC3Object(ObjectAt(free_, length));
    ++count_;
    free_ += length;
    freeBytes_ -= length;
    return *slot;
}

const PC3Object& PC3ObjectArray::Append(const std::uint8_t* record, std::size_t length) {
    if (length > 0) std::memcpy(Room(length, length), record, length);
    return AddWritten(length);
}

void PC3ObjectArray::AppendAll(PC3ObjectArray&& other) {
    if (blocks_.empty() && chunks_.empty()) {
        *this = std::move(other);
    } else {
        // This array's newest block stays the last, so its free end is the
        // one the next record goes to.
        const bool hadBlocks = !blocks_.empty();
        blocks_.insert(hadBlocks ? blocks_.end() - 1 : blocks_.end(), std::make_move_iterator(other.blocks_.begin()),
                       std::make_move_iterator(other.blocks_.end()));
        if (!hadBlocks) {
            free_ = other.free_;
            freeBytes_ = other.freeBytes_;
            newestBlockSize_ = other.newestBlockSize_;
        }
        for (std::size_t object = 0; object < other.count_; ++object) {
            new (NextSlot()) PC3Object(other[object]);
            ++count_;
        }
    }
    other = PC3ObjectArray(other.blockSize_);
}

void PC3ObjectArray::Rewind() {
    // The first chunk stays, to be written over: the next object's slot is
    // found from the last chunk, so no later chunk may stay behind.
    count_ = 0;
    chunkBlocks_.resize(std::min<std::size_t>(chunkBlocks_.size(), 1));
    chunks_.resize(chunkBlocks_.size());
    capacity_ = chunks_.empty() ? 0 : std::size_t{1} << FirstChunkBits;
    if (blocks_.empty()) return;
    blocks_.erase(blocks_.begin(), blocks_.end() - 1);
    free_ = blocks_.back().get();
    freeBytes_ = newestBlockSize_;
}

}  // namespace pc3
