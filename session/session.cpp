#include "session.h"

#include "pc3_format.h"
#include "reading_message.h"

Session::Session(int operatingMode)
    : operatingMode_(operatingMode), banks_(pc3::TypeByteForMode(operatingMode)) {
    destination_.SetWatcher(&used_);
}

BankReading Session::AddSourceFile(const std::string& path) {
    if (sourceFilePath_.empty()) sourceFilePath_ = path;
    const BankReading reading = banks_.Add(path, true);
    (void)banks_.Groups();  // the used counts need the new objects grouped before any entry names them
    return reading;
}

std::string Session::ReadingMessage(const BankReading& reading) const {
    return ::ReadingMessage(reading, operatingMode_, banks_.Count() > 1);
}

SourceRowText Session::SourceRow(std::size_t row) const {
    const PC3Object& object = banks_.Objects()[row];
    return {object.number, object.name, banks_.ShownName(banks_.BankOf(row)), used_.IsUsed(row)};
}

RowCells Session::DestinationRow(std::int32_t row) const {
    return destination_.Cells(row, banks_.Objects(), FirstSlotNumber());
}

std::string_view Session::DestinationBank(std::int32_t row) const {
    const std::int32_t entry = destination_.Entries()[static_cast<std::size_t>(row)];
    if (entry == BlankSlot) return {};
    return banks_.ShownName(banks_.BankOf(static_cast<std::size_t>(entry)));
}

RowName Session::SourceNames() const {
    return [this](std::int32_t row) -> std::optional<std::string_view> {
        return banks_.Objects()[static_cast<std::size_t>(row)].name;
    };
}

RowName Session::DestinationNames() const {
    return [this](std::int32_t row) -> std::optional<std::string_view> {
        const std::int32_t entry = destination_.Entries()[static_cast<std::size_t>(row)];
        if (entry == BlankSlot) return std::nullopt;
        return banks_.Objects()[static_cast<std::size_t>(entry)].name;
    };
}

pc3::TargetLosses Session::LossesReplacing(const std::string& path) const {
    return pc3::FindTargetLosses(path, banks_.WantedType(), destination_.Entries(), banks_.Objects());
}

platform::MaybeFailure Session::Export(const std::string& path) {
    platform::MaybeFailure failure =
        pc3::WritePC3File(path, banks_.WantedType(), destination_.Entries(), banks_.Objects(), FirstSlotNumber());
    if (!failure) savedEntries_ = destination_.Entries();
    return failure;
}
