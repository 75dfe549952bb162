/*
 * Writes the bytes and flushes the stream, even for zero bytes.
 */
#include "block_writer.h"

namespace cli {

void BlockWriter::Write(const char* bytes, std::size_t count) {
    out_.write(bytes, static_cast<std::streamsize>(count));
    out_.flush();
}

}  // namespace cli
