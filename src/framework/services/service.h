#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "framework/services/service_locator.h"

namespace Vexmoor {

class IRemoteConfigManager;

/// What the start-up loader and other callers ask of every service.
class IService {
public:
    virtual ~IService() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
};

/// A component of a service object that wants to know the template the object was made from; the
/// loader that makes service objects from templates tells it.
class IServiceTemplateHandler {
public:
    virtual ~IServiceTemplateHandler() = default;
    virtual void AttachOriginalTemplate(const std::string& templateAddress) = 0;
};

/// Base of every long-lived part of the game. A service under the start-up loader is bound,
/// resolved and loaded by the loader; anywhere else it binds itself when enabled and resolves
/// itself and loads before its first frame.
class Service : public engine::Component, public virtual IService {
public:
    bool IsLoaded() const override { return isLoaded; }
    virtual void MarkAsLoadedByLoader() { IsLoadProcessByLoader = true; }
    /// Loaded at once; services with real work replace this and call ServiceLoadingComplete.
    void Load() override { isLoaded = true; }
    void OnEnabled() override;
    void OnFirstFrame() override;

    /// For services whose loading ends later: a callback, a timer or a routine.
    void ServiceLoadingComplete() { isLoaded = true; }
    bool LoadProcessByLoader() const { return IsLoadProcessByLoader; }

    static void Describe(engine::TypeBuilder<Service>& b);

protected:
    bool isLoaded = false;
    bool IsLoadProcessByLoader = false;
};

/// A service's configuration record, authored with the game and found among the shipped
/// resources by the service's class name; fields may be overwritten from remote configuration.
class ServiceConfig {
public:
    virtual ~ServiceConfig() = default;
    /// Names the remote variable whose JSON object overwrites fields of the same names; empty: none.
    std::string RemoteVarID;

    /// A diagnostic: logs the record as JSON.
    void ParseObjectToJsonInLog(const engine::TypeInfo& type, const std::string& name) const;

    static void Describe(engine::TypeBuilder<ServiceConfig>& b);
};

/// A service with a configuration record.
class ServiceWithConfig : public Service {
public:
    /// Logs the object's name and " Load", loads the record, and reports itself loaded.
    void Load() override;
    /// The record's type: one per configured service.
    virtual const engine::TypeInfo& ConfigType() const = 0;

    std::string ServiceName() const { return Type().name; }
    std::string ResourcePath() const { return "ServiceConfigs/" + ServiceName(); }
    void LoadServiceConfig();
    void FindConfigAsset();

    static void Describe(engine::TypeBuilder<ServiceWithConfig>& b);

protected:
    /// The loaded record, as its own type. Before Load, or when no record was found, the record
    /// type's defaults: a service asked for something while the game still starts answers from those.
    template <typename C>
    C& Config() const {
        static C defaults{};
        return _serviceConfig ? *static_cast<C*>(_serviceConfig.get()) : defaults;
    }

    engine::Ref<IRemoteConfigManager> _remoteConfigManager;
    bool _doNotOverwriteFromRemote = false;
    std::shared_ptr<ServiceConfig> _serviceConfig;
};

/// Declares a configured service's record type: `const engine::TypeInfo& ConfigType() const override`.
template <typename C>
const engine::TypeInfo& ConfigTypeOf() {
    static_assert(std::is_base_of_v<ServiceConfig, C>);
    return engine::TypeOf<C>();
}

/// A component that registers another component found in the scene data.
class IServiceBinder {
public:
    virtual ~IServiceBinder() = default;
    virtual void BindService() = 0;
};

/// Registers another component of the scene under its own class.
class ServiceClassBinder : public engine::Component, public IServiceBinder {
public:
    engine::Ref<engine::Component> BindedComponent;
    bool bindOnlyIfNotBinded = false;
    void OnCreated() override { BindService(); }
    void BindService() override;
    static void Describe(engine::TypeBuilder<ServiceClassBinder>& b);
};

/// Registers another component of the scene under the first interface it declares it binds as.
class ServiceInterfaceBinder : public engine::Component, public IServiceBinder {
public:
    engine::Ref<engine::Component> BindedComponent;
    bool bindOnlyIfNotBinded = false;
    void OnCreated() override { BindService(); }
    void BindService() override;
    static void Describe(engine::TypeBuilder<ServiceInterfaceBinder>& b);
};

/// Lists the interfaces a class implements, first one first, for ServiceInterfaceBinder.
struct ImplementsAttribute {
    std::vector<const engine::TypeInfo*> interfaces;
};

}  // namespace Vexmoor
