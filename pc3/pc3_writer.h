// Writing a destination order as a new PC3 file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "byte_sink.h"
#include "export_part.h"
#include "failure.h"
#include "pc3_object.h"

namespace pc3 {

// Writes the 4 bytes of `value`, most significant first.
void WriteBigEndianWords(platform::files::ByteSink& sink, std::uint32_t value);

// The entries of an export are indexes into its objects, one per numbered
// slot; an entry below 0 writes nothing, but uses up its number (a blank
// slot). A file holds one part per kind of object (export_part.h).

// The length of the file that WritePC3File would write: the header, one
// record per entry of 0 or more, and the closing word.
std::uint64_t ExportFileLength(const ExportParts& parts);
std::uint64_t ExportFileLength(const std::vector<std::int32_t>& entries, const PC3ObjectArray& objects);

// The largest file length the header can state (its length fields are read
// as signed 32-bit values).
constexpr std::uint64_t MaxExportFileLength = 0x7FFFFFFF;

// Writes the header, then part after part, for row r of its entries of 0
// or more the object it indexes with the type word 00 00 00 and the part's
// type byte and the number r + `firstSlotNumber` in place of its first 8
// bytes, then the closing word. The target is replaced only once the whole file is written;
// on failure it stays as it was. Before that, the written file is read back
// and compared with what was meant, record by record; any difference is a
// failure in the step ReadingBack. A file longer than MaxExportFileLength,
// or an entry that indexes no object, is refused (step Preparing) before
// anything is created. Every failure names `path`.
// `beforeReadBack` is given the written file's path just before it is read
// back (tests use it to damage the file). `beforeReplace` runs once the file
// has been read back, just before it replaces the target, while the disk
// still writes it: a failure it returns keeps the target as it was, and is
// returned. A check that reads the target (what replacing it would lose)
// costs no time there on a machine that waits for its disk.
using ReadBackHook = std::function<void(const std::string& writtenPath)>;
using ReplaceCheck = std::function<platform::MaybeFailure()>;
[[nodiscard]] platform::MaybeFailure WritePC3File(const std::string& path, const ExportParts& parts,
                                                  std::int32_t firstSlotNumber, const ReadBackHook& beforeReadBack = {},
                                                  const ReplaceCheck& beforeReplace = {});
// The same, of one kind.
[[nodiscard]] platform::MaybeFailure WritePC3File(const std::string& path, std::uint8_t typeByte,
                                                  const std::vector<std::int32_t>& entries,
                                                  const PC3ObjectArray& objects, std::int32_t firstSlotNumber,
                                                  const ReadBackHook& beforeReadBack = {},
                                                  const ReplaceCheck& beforeReplace = {});

}  // namespace pc3
