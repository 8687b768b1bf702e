#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/records/describe.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/remote_config_manager.h"
#include "framework/services/service.h"

namespace Vexmoor::RemoteConfig {

/// Copies remote values into another component: once the provider has loaded, and again whenever
/// it announces new values. Until the provider is there and loaded it asks again every 0.1 s.
class RemoteComponent : public engine::Component {
public:
    engine::Ref<engine::Component> targetComponent;

    void OnCreated() override;
    virtual void SetVars() = 0;

    static void Describe(engine::TypeBuilder<RemoteComponent>& b);

protected:
    engine::Ref<IRemoteConfigManager> remoteConfigManager;

private:
    void TryToInit();
};

/// Overwrites the target's fields from the JSON object held in one remote variable; fields the
/// object does not name keep their values.
class RemoteJsonObject : public RemoteComponent, public IServiceTemplateHandler {
public:
    std::string RemoteConfigVar;
    /// The template this object was made from, when a loader made it from one.
    std::string originalTemplate;
    bool RefreshOriginalTemplateInEditor = true;
    engine::ActionList valueLoadedSuccess;
    engine::ActionList valueLoadedNull;
    /// The last value read.
    std::string remoteValue;

    void SetVars() override;
    void AttachOriginalTemplate(const std::string& templateAddress) override { originalTemplate = templateAddress; }
    /// A diagnostic: logs the target as JSON.
    void ParseObjectToJsonInLog();

    static void Describe(engine::TypeBuilder<RemoteJsonObject>& b);
};

struct RemoteVar {
    std::string field_name;
    std::string remote_key;

    static void Describe(engine::TypeBuilder<RemoteVar>& b);
};

/// Sets single fields of the target by name, each from its own remote variable, converting the
/// text to the field's kind. A text that does not convert ends the pass with an error.
class RemoteFieldByName : public RemoteComponent {
public:
    std::vector<RemoteVar> remoteVars;

    void SetVars() override;

    static void Describe(engine::TypeBuilder<RemoteFieldByName>& b);
};

/// Reports one remote variable's value to analytics, once both services are there and again
/// whenever the provider announces new values.
class RemoteVarAnalyticsTracker : public engine::Component {
public:
    std::string RemoteVarName;
    std::string AnalyticsEvent;

    void OnFirstFrame() override;
    void SetVars();

    static void Describe(engine::TypeBuilder<RemoteVarAnalyticsTracker>& b);

private:
    engine::Routine Track();

    engine::Ref<IRemoteConfigManager> _remoteConfigManager;
    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
};

/// The value a field of the given current value takes from a remote text, by the field's kind:
/// numbers, booleans, enumeration names and texts. Throws when the text does not convert.
base::Json ConvertRemoteText(const base::Json& current, const std::string& text);

}  // namespace Vexmoor::RemoteConfig
