// The contents lists to print, made one way: the window's destination, the
// banks the command line lists, and a plan's rows as found again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contents_list.h"
#include "pc3_object.h"
#include "plan_banks.h"
#include "source_banks.h"

namespace session {

// One row per entry (an index into `objects`; any other is blank), numbered from
// `firstSlot` and dated today: a blank slot, or the object's name and stored
// number with the shown name of its bank, `bankOfRow(row)`.
plan::ContentsList ContentsOf(std::string title, const std::vector<std::int32_t>& entries,
                              const pc3::PC3ObjectArray& objects, bool showBanks, std::int64_t firstSlot,
                              const std::function<std::string_view(std::size_t row)>& bankOfRow);

// "A.PC3": the name of the file, as a contents list is titled.
std::string FileNameOf(const std::string& path);

// Every object of `banks` in file order, numbered on from the first bank's
// first, titled with the banks' file names.
plan::ContentsList BanksContents(const SourceBanks& banks);

// The plan's rows as found again, titled with the plan's file name.
plan::ContentsList PlanContents(const std::string& planPath, const PlanReading& reading);

}  // namespace session
