// The objects of a PC3 file held in memory: one array owns the bytes of all
// its objects, and each object refers to its record inside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fresh_memory.h"

namespace pc3 {

// An object read from a source file: its record, head included, and the
// fields taken from it. Everything points into the bytes its array owns, so
// an object is valid for as long as that array lives.
struct PC3Object {
    const std::uint8_t* data = nullptr;  // the record as stored in the file
    std::string_view name;               // the stored name bytes, one char per byte
    std::int32_t number = 0;             // as stored in the record, signed
    std::int32_t length = 0;             // bytes in `data`, equal to the record length
};

// The object whose record of `length` bytes starts at `record`: its number
// and name are taken from the bytes, which it refers to, not copies.
PC3Object ObjectAt(const std::uint8_t* record, std::size_t length);

// The objects of one kind in file order. Their bytes live in large blocks
// that never move once written, so loading costs no allocation per object
// and an index into the array stays valid for as long as the array lives.
// The objects themselves live in chunks that double in size and never move
// either: growing copies nothing and touches no memory twice, which on a
// virtual machine costs more in page faults than the objects' bytes.
// Append-only. Nothing is mapped from the file: what becomes of the file
// after loading changes nothing here.
class PC3ObjectArray {
public:
    // Large, so that the address space a block wastes (its unused end, and the
    // slack of aligning it to huge pages) is small beside it; memory a block
    // never touches costs nothing resident.
    static constexpr std::size_t DefaultBlockSize = std::size_t{16} << 20;

    PC3ObjectArray() = default;
    explicit PC3ObjectArray(std::size_t blockSize);
    PC3ObjectArray(PC3ObjectArray&&) = default;  // the bytes stay where they are
    PC3ObjectArray& operator=(PC3ObjectArray&&) = default;
    PC3ObjectArray(const PC3ObjectArray&) = delete;
    PC3ObjectArray& operator=(const PC3ObjectArray&) = delete;

    // Space for the next record of `length` bytes, to be written by the
    // caller and then kept by AddWritten. `bytesToCome` bounds everything
    // still to be appended, this record included, so that a small file gets
    // no block larger than itself. Valid until the next call of Room.
    std::uint8_t* Room(std::size_t length, std::size_t bytesToCome);

    // Makes the `length` bytes last written into Room the next object; its
    // number and name are taken from them.
    const PC3Object& AddWritten(std::size_t length);

    // Copies a whole record in and makes it the next object.
    const PC3Object& Append(const std::uint8_t* record, std::size_t length);

    // Makes every object of `other` the next objects, in its order, and takes
    // the blocks that hold their bytes, which stay where they are: only the
    // objects are copied, and into an array without any not even they.
    // Leaves `other` empty.
    void AppendAll(PC3ObjectArray&& other);

    std::size_t GetCount() const { return count_; }
    const PC3Object& operator[](std::size_t index) const {
        // Chunk k holds FirstChunk << k objects, from index (2^k - 1) * FirstChunk on.
        const std::size_t k = HighestBit((index >> FirstChunkBits) + 1);
        return chunks_[k][index - (((std::size_t{1} << k) - 1) << FirstChunkBits)];
    }
    // Forgets every object but keeps the newest block, whose bytes the next
    // objects overwrite: one object at a time costs one block.
    void Rewind();

private:
    std::size_t blockSize_ = DefaultBlockSize;
    std::vector<platform::FreshMemory> blocks_;  // left uninitialised: records fill them
    std::uint8_t* free_ = nullptr;  // the unused end of the last block
    std::size_t freeBytes_ = 0;
    std::size_t newestBlockSize_ = 0;

    // 64 objects in the first chunk: a small bank costs little; the chunks of
    // a large one come in huge pages from 32,768 objects on (AllocateFresh).
    static constexpr std::size_t FirstChunkBits = 6;
    static std::size_t HighestBit(std::size_t value) {  // of a value above 0
#if defined(__GNUC__)
        return 63 - static_cast<std::size_t>(__builtin_clzll(value));
#else
        std::size_t bit = 0;
        while (value >>= 1) ++bit;
        return bit;
#endif
    }
    // Where the next object goes, in a chunk grown for it when all are full.
    PC3Object* NextSlot();

    std::vector<platform::FreshMemory> chunkBlocks_;
    std::vector<PC3Object*> chunks_;  // into chunkBlocks_
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;  // of all chunks together
};

}  // namespace pc3
