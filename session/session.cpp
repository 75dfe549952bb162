#include "session.h"

#include "path_names.h"
#include "pc3_format.h"
#include "plan_banks.h"
#include "reading_message.h"
#include "text_file.h"

Session::Session(pc3::ObjectKind operatingMode)
    : operatingMode_(operatingMode), banks_(pc3::TypeByte(operatingMode)) {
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
    const pc3::PC3Object& object = banks_.Objects()[row];
    return {object.number, object.name, banks_.ShownName(banks_.BankOf(row)), used_.IsUsed(row)};
}

order::RowCells Session::DestinationRow(std::int32_t row) const {
    return destination_.Cells(row, banks_.Objects(), FirstSlotNumber());
}

std::string_view Session::DestinationBank(std::int32_t row) const {
    const std::int32_t entry = destination_.Entries()[static_cast<std::size_t>(row)];
    if (entry == order::BlankSlot) return {};
    return banks_.ShownName(banks_.BankOf(static_cast<std::size_t>(entry)));
}

order::RowName Session::SourceNames() const {
    return [this](std::int32_t row) -> std::optional<std::string_view> {
        return banks_.Objects()[static_cast<std::size_t>(row)].name;
    };
}

order::RowName Session::DestinationNames() const {
    return [this](std::int32_t row) -> std::optional<std::string_view> {
        const std::int32_t entry = destination_.Entries()[static_cast<std::size_t>(row)];
        if (entry == order::BlankSlot) return std::nullopt;
        return banks_.Objects()[static_cast<std::size_t>(entry)].name;
    };
}

pc3::TargetLosses Session::LossesReplacing(const std::string& path) const {
    return pc3::FindTargetLosses(path, banks_.WantedType(), destination_.Entries(), banks_.Objects());
}

platform::MaybeFailure Session::Export(const std::string& path) {
    platform::MaybeFailure failure =
        pc3::WritePC3File(path, banks_.WantedType(), destination_.Entries(), banks_.Objects(), FirstSlotNumber());
    if (!failure) {
        savedEntries_ = destination_.Entries();
        exportPath_ = path;
    }
    return failure;
}

platform::MaybeFailure Session::SavePlan(const std::string& path) {
    platform::MaybeFailure failure =
        plan::WritePlanFile(PlanOfEntries(operatingMode_, banks_, destination_.Entries()), path);
    if (failure) return failure;
    savedEntries_ = destination_.Entries();
    planPath_ = path;
    marks_.clear();
    markedEntries_.clear();
    return failure;
}

std::string Session::SavePlanMessage(const platform::Failure& failure) {
    return plan::PlanFailureMessage(failure, true);
}

PlanOpening Session::OpenPlan(const std::string& path) {
    PlanOpening opening;
    platform::Expected<plan::Plan> plan = plan::ReadPlanFile(path);
    if (!plan) {
        opening.failure = plan::PlanFailureMessage(plan.Error());
        return opening;
    }
    if (plan->kind != operatingMode_) {
        opening.failure = "The plan \"" + path + "\" holds " + pc3::KindName(plan->kind) + "; this window holds " +
                          pc3::KindName(operatingMode_) + ".";
        return opening;
    }
    const std::size_t sourcesBefore = banks_.Objects().GetCount();
    if (sourceFilePath_.empty() && !plan->banks.empty()) sourceFilePath_ = plan->banks.front();
    const std::vector<plan::BankObjects> where = AddPlanBanks(*plan, banks_, true, opening.readings);
    opening.sourcesAdded = banks_.Objects().GetCount() != sourcesBefore;
    opening.resolution = plan::ResolvePlan(*plan, where, banks_.Objects());
    opening.message = plan::ResolutionMessage(*plan, opening.resolution);
    opening.change = destination_.ReplaceEntries(opening.resolution.Entries(), order::NoRow);

    savedEntries_ = destination_.Entries();
    planPath_ = path;
    markedEntries_ = destination_.Entries();
    marks_.clear();
    for (const plan::ResolvedRow& row : opening.resolution.rows) {
        const bool changed = row.status == plan::RowStatus::Changed;
        const bool missing = row.status == plan::RowStatus::Missing;
        marks_.push_back(changed ? RowMark::Changed : missing ? RowMark::Missing : RowMark::None);
    }
    return opening;
}

RowMark Session::DestinationMark(std::int32_t row) const {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || at >= marks_.size() || row >= destination_.Count()) return RowMark::None;
    return destination_.Entries()[at] == markedEntries_[at] ? marks_[at] : RowMark::None;
}

bool Session::HasDestinationMarks() const {
    for (std::size_t row = 0; row < marks_.size(); ++row)
        if (DestinationMark(static_cast<std::int32_t>(row)) != RowMark::None) return true;
    return false;
}

plan::ContentsList Session::DestinationContents() const {
    plan::ContentsList list;
    const std::string& titlePath = !planPath_.empty() ? planPath_ : !exportPath_.empty() ? exportPath_ : sourceFilePath_;
    list.title = titlePath.substr(platform::files::NameStart(titlePath));
    list.date = plan::TodayText();
    list.showBanks = banks_.Count() > 1;
    list.firstSlot = FirstSlotNumber();
    for (const std::int32_t entry : destination_.Entries()) {
        plan::ContentsRow row;
        if (entry != order::BlankSlot) {
            const auto object = static_cast<std::size_t>(entry);
            row.blank = false;
            row.name = banks_.Objects()[object].name;
            row.bank = banks_.ShownName(banks_.BankOf(object));
            row.number = banks_.Objects()[object].number;
        }
        list.rows.push_back(row);
    }
    return list;
}

std::string Session::ContentsListText(plan::ContentsFormat format) const {
    return plan::ContentsText(DestinationContents(), format);
}

platform::MaybeFailure Session::WriteContentsList(const std::string& path, plan::ContentsFormat format) const {
    return platform::files::WriteTextFile(path, ContentsListText(format));
}
