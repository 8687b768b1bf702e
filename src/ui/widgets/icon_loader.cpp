#include "ui/widgets/icon_loader.h"

#include "base/log.h"

namespace Vexmoor::UI {

namespace {
const char* StatusName(engine::InstantiateOperation::Status status) {
    switch (status) {
        case engine::InstantiateOperation::Status::Succeeded: return "Succeeded";
        case engine::InstantiateOperation::Status::Failed: return "Failed";
        case engine::InstantiateOperation::Status::None: break;
    }
    return "None";
}
}  // namespace

void IconLoader::Describe(engine::TypeBuilder<IconLoader>& b) { b.Field("_iconAddress", &IconLoader::_iconAddress); }

void IconLoader::LoadAsync(const std::string& iconAddress) {
    _iconAddress = iconAddress;
    if (GetObject().ActiveInHierarchy()) {
        StartLoading();
        return;
    }
    _startRoutineOnEnable = true;
}

void IconLoader::OnEnabled() {
    if (!_startRoutineOnEnable) return;
    _startRoutineOnEnable = false;
    StartLoading();
}

void IconLoader::StartLoading() {
    Clear();
    _iconInstanceHandle = engine::Assets::Current().InstantiateAsync(_iconAddress, &GetObject(), false);
    _iconInstanceHandle->OnCompleted(GetLifetime(),
                                     [this](engine::InstantiateOperation& operation) { OnIconLoadedCallback(operation); });
}

void IconLoader::OnIconLoadedCallback(engine::InstantiateOperation& operation) {
    // A load that a later one replaced: its icon would stand beside the new one.
    if (_iconInstanceHandle.get() != &operation) {
        if (engine::Object* stale = operation.Result()) engine::Assets::Current().ReleaseInstance(stale);
        return;
    }
    if (operation.GetStatus() != engine::InstantiateOperation::Status::Succeeded) {
        base::Log::Warning("IconLoader OnIconLoadedCallback: icon with {} NOT loaded on GO {} status {}", _iconAddress,
                           GetObject().Name(), StatusName(operation.GetStatus()));
    }
    OnIconLoaded.Raise();
}

void IconLoader::Clear() {
    if (!_iconInstanceHandle) return;
    if (engine::Object* icon = _iconInstanceHandle->Result()) engine::Assets::Current().ReleaseInstance(icon);
    _iconInstanceHandle.reset();
}

}  // namespace Vexmoor::UI
