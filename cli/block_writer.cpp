#include "block_writer.h"

BlockWriter::BlockWriter(std::ostream& out) : out_(out) { text_.reserve(Block + 256); }

void BlockWriter::AddPosition(std::size_t bank, std::size_t position, bool severalBanks) {
    if (severalBanks) {
        AddNumber(bank + 1);
        Add(':');
    }
    AddNumber(position + 1);
}

void BlockWriter::Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    out_.flush();
    text_.clear();
}
