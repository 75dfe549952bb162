#include "workspace.h"

#include "messages.h"
#include "plan_file.h"
#include "text_file.h"

namespace session {

namespace {

constexpr pc3::ObjectKind BothKinds[] = {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups};

pc3::ObjectKind OtherKind(pc3::ObjectKind kind) {
    return kind == pc3::ObjectKind::Programs ? pc3::ObjectKind::Setups : pc3::ObjectKind::Programs;
}

}  // namespace

Workspace::Workspace(pc3::ObjectKind shownFirst) : shown_(shownFirst) {}

BankReading Workspace::AddSourceFile(const std::string& path) {
    if (sourceFilePath_.empty()) sourceFilePath_ = path;
    (void)Of(OtherKind(shown_)).AddSourceFile(path);
    return Current().AddSourceFile(path);
}

std::string Workspace::ReadingMessage(const BankReading& reading) const { return Current().ReadingMessage(reading); }

pc3::TargetLosses Workspace::LossesReplacing(const std::string& path) const { return Current().LossesReplacing(path); }

platform::MaybeFailure Workspace::Export(const std::string& path) {
    platform::MaybeFailure failure = Current().Export(path);
    if (!failure) exportPath_ = path;
    return failure;
}

bool Workspace::HasUnsavedWork() const {
    for (const pc3::ObjectKind kind : BothKinds)
        if (Of(kind).HasUnsavedWork()) return true;
    return false;
}

platform::MaybeFailure Workspace::SavePlan(const std::string& path) {
    platform::MaybeFailure failure = Current().SavePlan(path);
    if (!failure) planPath_ = path;
    return failure;
}

WorkspacePlanOpening Workspace::OpenPlan(const std::string& path) {
    WorkspacePlanOpening opening;
    platform::Expected<plan::Plan> plan = plan::ReadPlanFile(path);
    if (!plan) {
        opening.failure = plan.Error();
        return opening;
    }
    PlanOpening& kindOpening = opening.Of(plan->kind);
    kindOpening = Of(plan->kind).OpenPlan(path);
    opening.failure = kindOpening.failure;
    if (opening.failure) return opening;
    opening.readings = kindOpening.readings;
    opening.message = kindOpening.message;
    shown_ = plan->kind;
    planPath_ = path;
    return opening;
}

std::string Workspace::ContentsListText(plan::ContentsFormat format) const { return Current().ContentsListText(format); }

platform::MaybeFailure Workspace::WriteContentsList(const std::string& path, plan::ContentsFormat format) const {
    return platform::files::WriteTextFile(path, ContentsListText(format));
}

}  // namespace session
