/*
 * Gives services their start-up sequence and their configuration. A service binds itself when
 * enabled and resolves its dependencies and loads on its first frame, unless a loader has taken
 * over that process. A configured service then takes its record from the assets, or a fresh one,
 * and lays the remote JSON value over a copy of it. The binders at the end register an existing
 * component with the locator, under its own type or under an interface it declares.
 */
#include "framework/services/service.h"

#include "base/log.h"
#include "engine/assets/assets.h"
#include "framework/contracts/remote_config_manager.h"

namespace Vexmoor {

// ---- Service ---------------------------------------------------------------------------------------

void Service::Describe(engine::TypeBuilder<Service>& b) { b.Info(); }

// Binding happens here and resolving waits for the first frame, so services enabled in between can
// already be found by those that need them.
void Service::OnEnabled() {
    if (!IsLoadProcessByLoader) ServiceLocator::BindServicesFromObject(GetObject());
}

void Service::OnFirstFrame() {
    if (IsLoadProcessByLoader) return;
    // Must come before Load: a configured service reads its injected remote config manager there.
    ServiceLocator::ResolveServicesInObject(GetObject());
    Load();
}

// ---- ServiceConfig ---------------------------------------------------------------------------------

void ServiceConfig::Describe(engine::TypeBuilder<ServiceConfig>& b) { b.Field("RemoteVarID", &ServiceConfig::RemoteVarID); }

// The type has to be that of the object itself, since the fields are found through it; the base
// type describes RemoteVarID alone.
void ServiceConfig::ParseObjectToJsonInLog(const engine::TypeInfo& type, const std::string& name) const {
    base::Log::Info("RemoteJsonObject: {} {}", name, engine::WriteFields(type, this).Dump());
}

// ---- ServiceWithConfig -----------------------------------------------------------------------------

void ServiceWithConfig::Describe(engine::TypeBuilder<ServiceWithConfig>& b) {
    b.Base<Service>();
    b.Inject("_remoteConfigManager", &ServiceWithConfig::_remoteConfigManager);
    b.Field("_doNotOverwriteFromRemote", &ServiceWithConfig::_doNotOverwriteFromRemote);
}

void ServiceWithConfig::Load() {
    base::Log::Info("{} Load", GetObject().Name());
    LoadServiceConfig();
    // Reached whichever way the config loading returned, so a missing remote value does not hold
    // back completion.
    ServiceLoadingComplete();
}

void ServiceWithConfig::FindConfigAsset() {
    const engine::TypeInfo& type = ConfigType();
    std::shared_ptr<void> record = engine::Assets::Current().LoadRecord(type, ResourcePath());
    // Without an asset the service runs on a newly created record. If the type cannot create one
    // either, the config stays null and LoadServiceConfig stops there.
    if (!record && type.createRecord) record = type.createRecord();
    // Every record type derives from ServiceConfig first, so the pointer converts as it is.
    _serviceConfig = std::static_pointer_cast<ServiceConfig>(record);
}

// Each early return leaves the record found by FindConfigAsset in place, so a failed remote step
// costs only the overrides. An empty RemoteVarID means the record takes no remote value at all.
void ServiceWithConfig::LoadServiceConfig() {
    FindConfigAsset();
    if (!_serviceConfig || _serviceConfig->RemoteVarID.empty()) return;
    const std::string& name = GetObject().Name();
    IRemoteConfigManager* provider = _remoteConfigManager.Get();
    if (provider == nullptr) {
        base::Log::Warning("{}: Load ServiceWithConfig failed: Can't resolve IRemoteConfigManager", name);
        return;
    }
    // Only a warning, not a return: the manager may still hold a cached value, and an empty answer
    // is caught below.
    if (!provider->IsLoaded()) {
        base::Log::Warning(
            "{}: Load ServiceWithConfig failed: IRemoteConfigManager service is not loaded yet! Will be get blank or "
            "cached value from previous session.",
            name);
    }
    const std::string value = provider->GetValue(_serviceConfig->RemoteVarID);
    if (value.empty()) {
        base::Log::Warning("{}: Load ServiceWithConfig failed: can't find var {} in remote config", name,
                           _serviceConfig->RemoteVarID);
        return;
    }
    const auto json = base::Json::Parse(value);
    if (!json || !json->IsObject()) {
        base::Log::Warning("{}: remote value of {} is not a JSON object; the record keeps its values", name,
                           _serviceConfig->RemoteVarID);
        return;
    }
    // A copy takes the overlay: the loaded record may be shared with whoever loaded it before.
    const engine::TypeInfo& type = ConfigType();
    std::shared_ptr<void> copy = type.createRecord ? type.createRecord() : nullptr;
    if (copy == nullptr) return;
    engine::CopyContext noReferences;
    // The copy starts from the loaded values, so a remote object with a single member changes that
    // one field and the others stay as they were.
    engine::CopyFields(type, copy.get(), _serviceConfig.get(), noReferences);
    // Each member applies on its own: one that names no field or does not read is skipped with a warning.
    const std::string who = fmt::format("{}: remote value of {}", name, _serviceConfig->RemoteVarID);
    for (const auto& [member, given] : json->Members()) engine::ApplyMember(type, copy.get(), member, given, who);
    // Swapped in after the last member is applied, so the service's config is not seen half
    // overlaid. A pointer taken from the earlier record does not follow the change.
    _serviceConfig = std::static_pointer_cast<ServiceConfig>(copy);
}

// ---- binders ---------------------------------------------------------------------------------------

void ServiceClassBinder::Describe(engine::TypeBuilder<ServiceClassBinder>& b) {
    b.Field("BindedComponent", &ServiceClassBinder::BindedComponent);
    b.Field("bindOnlyIfNotBinded", &ServiceClassBinder::bindOnlyIfNotBinded);
}

void ServiceClassBinder::BindService() {
    engine::Component* target = BindedComponent.Get();
    if (target == nullptr) return;
    const engine::TypeInfo& type = target->Type();
    // With the flag set, an existing binding of this type wins; otherwise Bind is called even when
    // the type is already bound.
    if (bindOnlyIfNotBinded && ServiceLocator::IsBind(type)) return;
    ServiceLocator::Bind(type, target);
}

void ServiceInterfaceBinder::Describe(engine::TypeBuilder<ServiceInterfaceBinder>& b) {
    b.Field("BindedComponent", &ServiceInterfaceBinder::BindedComponent);
    b.Field("bindOnlyIfNotBinded", &ServiceInterfaceBinder::bindOnlyIfNotBinded);
}

void ServiceInterfaceBinder::BindService() {
    engine::Component* target = BindedComponent.Get();
    if (target == nullptr) return;
    const engine::TypeInfo* type = nullptr;
    // The first interface listed is the one used: a component that lists two is bound here under
    // the first only. An empty list counts as none and falls through to the type named by the bind
    // attribute.
    if (const auto* implements = target->Type().FindTag<ImplementsAttribute>(); implements && !implements->interfaces.empty()) {
        type = implements->interfaces.front();
    } else if (const auto* bind = target->Type().FindTag<ServiceBindAttribute>()) {
        type = bind->bindedType;
    }
    if (type == nullptr) {
        base::Log::Warning("ServiceInterfaceBinder: {} declares no interface to bind under", target->Type().fullName);
        return;
    }
    // The check is made on the chosen interface, not on the component's own type, so another
    // component already bound under that interface keeps its place.
    if (bindOnlyIfNotBinded && ServiceLocator::IsBind(*type)) return;
    ServiceLocator::Bind(*type, target);
}

}  // namespace Vexmoor
