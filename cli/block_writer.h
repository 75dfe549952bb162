// Text gathered and written to a stream a block at a time: a bank of
// 100,000 objects costs a few writes, not 100,000 of them.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

namespace cli {

class BlockWriter {
public:
    explicit BlockWriter(std::ostream& out) : out_(out), block_(new char[Block]) {}
    ~BlockWriter() { Flush(); }
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Called once or more for every field of every line: kept inline and
    // free of the string's growth checks.
    void Add(std::string_view bytes) {
        if (bytes.size() > Block - used_) {
            Flush();
            if (bytes.size() > Block) return Write(bytes.data(), bytes.size());
        }
        std::memcpy(block_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    void Add(char c) {
        if (used_ == Block) Flush();
        block_[used_++] = c;
    }
    template <typename Number>
    void AddNumber(Number number) {
        if (Block - used_ < 24) Flush();  // room for any 64-bit number
        used_ = static_cast<std::size_t>(std::to_chars(block_.get() + used_, block_.get() + Block, number).ptr -
                                         block_.get());
    }
    // Room for `count` bytes (at most a block) at the end of the block, for
    // the caller to write and then keep with Used: the fields of a line for
    // one check, where each Add checks on its own.
    char* Room(std::size_t count) {
        if (Block - used_ < count) Flush();
        return block_.get() + used_;
    }
    void Used(const char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }
    // A position as list prints it, from 0-based indexes: P with one bank,
    // B:P with several.
    void AddPosition(std::size_t bank, std::size_t position, bool severalBanks) {
        if (severalBanks) {
            AddNumber(bank + 1);
            Add(':');
        }
        AddNumber(position + 1);
    }
    void Flush() {
        Write(block_.get(), used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t Block = std::size_t{1} << 16;

    void Write(const char* bytes, std::size_t count);

    std::ostream& out_;
    std::unique_ptr<char[]> block_;  // left uninitialised: only its first used_ bytes count
    std::size_t used_ = 0;
};

}  // namespace cli
