// Text gathered and written to a stream a block at a time: a bank of
// 100,000 objects costs a few writes, not 100,000 of them.
#pragma once

#include <charconv>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

class BlockWriter {
public:
    explicit BlockWriter(std::ostream& out);
    ~BlockWriter() { Flush(); }
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    void Add(std::string_view bytes) {
        text_.append(bytes);
        if (text_.size() >= Block) Flush();
    }
    void Add(char c) { text_ += c; }
    template <typename Number>
    void AddNumber(Number number) {
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    // A position as list prints it, from 0-based indexes: P with one bank,
    // B:P with several.
    void AddPosition(std::size_t bank, std::size_t position, bool severalBanks);
    void Flush();

private:
    static constexpr std::size_t Block = std::size_t{1} << 16;
    std::ostream& out_;
    std::string text_;
};
