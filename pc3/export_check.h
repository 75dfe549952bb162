// Reading a written export back and comparing it with what was meant to be
// written, so that a file the disk or the system mangled is never put in
// the target's place.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "export_part.h"
#include "failure.h"
#include "pc3_format.h"
#include "pc3_object.h"

namespace pc3 {

// The 36 header bytes of an export file of `fileLength` bytes.
std::array<std::uint8_t, HeaderSize> ExportHeader(std::uint32_t fileLength);

// Nothing when `written`, the file just written, opened and not yet read,
// holds exactly the export of `parts`, as WritePC3File describes it;
// otherwise a failure in the step ReadingBack: the system's reason when the
// file cannot be read, else the first difference, in words. The file is read
// through the same reader that loads a source file.
class FileSource;
[[nodiscard]] platform::MaybeFailure FirstExportDifference(FileSource& written, const ExportParts& parts,
                                                           std::int32_t firstSlotNumber, std::uint64_t fileLength);

}  // namespace pc3
