/*
 * Feeds remote configuration values into other components and into analytics. A binder polls the
 * service locator until a loaded provider turns up, runs its SetVars once, then subscribes so that
 * SetVars runs again on each ConfigUpdated. RemoteJsonObject and RemoteFieldByName differ mainly
 * in that SetVars: one reads a whole JSON object onto the target, the other converts one text per
 * field. RemoteVarAnalyticsTracker is not a binder and has its own waiting loop, which leads to a
 * custom event instead of a field write.
 */
#include "analytics/remote_config/remote_binders.h"

#include <stdexcept>

#include "base/log.h"
#include "base/text.h"
#include "engine/core/routine.h"

namespace Vexmoor::RemoteConfig {

// ---- RemoteComponent ----------------------------------------------------------------------------

void RemoteComponent::Describe(engine::TypeBuilder<RemoteComponent>& b) {
    b.Field("targetComponent", &RemoteComponent::targetComponent);
}

void RemoteComponent::OnCreated() { TryToInit(); }

// Schedules itself again until the provider is loaded, then runs through to the end once, so the
// subscription is made a single time.
void RemoteComponent::TryToInit() {
    // Looked up on each attempt, since the provider may register after this component is created.
    remoteConfigManager = ServiceLocator::Get<IRemoteConfigManager>();
    IRemoteConfigManager* manager = remoteConfigManager.Get();
    if (manager == nullptr || !manager->IsLoaded()) {
        Invoke(0.1, [this] { TryToInit(); });
        return;
    }
    // A pass that fails here is not subscribed: the error reaches the caller's log.
    SetVars();
    // The handler captures a bare this, so the subscription is tied to the component's lifetime.
    manager->ConfigUpdated.Subscribe(GetLifetime(), [this] { SetVars(); });
}

// ---- RemoteJsonObject ---------------------------------------------------------------------------

void RemoteJsonObject::Describe(engine::TypeBuilder<RemoteJsonObject>& b) {
    b.Base<RemoteComponent>();
    b.Field("RemoteConfigVar", &RemoteJsonObject::RemoteConfigVar);
    b.Field("originalTemplate", &RemoteJsonObject::originalTemplate);
    b.Field("RefreshOriginalTemplateInEditor", &RemoteJsonObject::RefreshOriginalTemplateInEditor);
    b.Field("valueLoadedSuccess", &RemoteJsonObject::valueLoadedSuccess);
    b.Field("valueLoadedNull", &RemoteJsonObject::valueLoadedNull);
    b.Field("remoteValue", &RemoteJsonObject::remoteValue);
    b.Action<&RemoteJsonObject::ParseObjectToJsonInLog>("ParseObjectToJsonInLog");
}

void RemoteJsonObject::SetVars() {
    engine::Component* target = targetComponent.Get();
    IRemoteConfigManager* manager = remoteConfigManager.Get();
    if (target == nullptr || manager == nullptr) return;
    remoteValue = manager->GetValue(RemoteConfigVar);
    // An empty text counts as no value: the target stays untouched and only valueLoadedNull runs.
    if (remoteValue.empty()) {
        valueLoadedNull.Run();
        return;
    }
    // Text that parses but is not an object, such as [1,2], is refused as well; remoteValue
    // already holds it by then.
    const auto json = base::Json::Parse(remoteValue);
    if (!json || !json->IsObject()) {
        throw std::runtime_error("RemoteJsonObject: the value of " + RemoteConfigVar + " is not a JSON object");
    }
    engine::ReadContext context;
    context.file = "remote variable " + RemoteConfigVar;
    // Names the target does not have are reported and skipped; the rest are applied.
    engine::ReadFields(target->Type(), target, *json, context);
    valueLoadedSuccess.Run();
}

void RemoteJsonObject::ParseObjectToJsonInLog() {
    engine::Component* target = targetComponent.Get();
    const std::string dump = target != nullptr ? engine::WriteFields(target->Type(), target).Dump() : "null";
    base::Log::Info("RemoteJsonObject: {} {}", Name(), dump);
}

// ---- RemoteFieldByName --------------------------------------------------------------------------

void RemoteVar::Describe(engine::TypeBuilder<RemoteVar>& b) {
    b.Field("field_name", &RemoteVar::field_name);
    b.Field("remote_key", &RemoteVar::remote_key);
}

void RemoteFieldByName::Describe(engine::TypeBuilder<RemoteFieldByName>& b) {
    b.Base<RemoteComponent>();
    b.Field("remoteVars", &RemoteFieldByName::remoteVars);
}

// The current value serves only to pick the kind. With a boolean field " TRUE " gives true, with
// an integer field " 12 " gives 12, and "abc" falls through to the throw in both cases.
base::Json ConvertRemoteText(const base::Json& current, const std::string& text) {
    const std::string_view trimmed = base::Trim(text);
    if (current.IsBool()) {
        if (base::EqualsIgnoreCase(trimmed, "true")) return true;
        if (base::EqualsIgnoreCase(trimmed, "false")) return false;
    } else if (current.IsInt()) {
        // Integers are tested before numbers in general, so an integer field does not take the
        // floating-point branch.
        if (const auto number = base::ParseInt64(trimmed)) return *number;
    } else if (current.IsNumber()) {
        if (const auto number = base::ParseDouble(trimmed)) return *number;
    } else if (current.IsString()) {
        return text;  // texts, and enumeration names, which the field checks itself
    }
    // Also reached when the current value is neither a boolean, a number nor a string.
    throw std::invalid_argument("\"" + text + "\" does not convert to the field's kind");
}

// Entries are applied in order. One with an empty value or an unknown field name is skipped, while
// one that does not convert throws, leaving earlier entries applied and later ones unread.
void RemoteFieldByName::SetVars() {
    for (const RemoteVar& var : remoteVars) {
        engine::Component* target = targetComponent.Get();
        IRemoteConfigManager* manager = remoteConfigManager.Get();
        if (target == nullptr || manager == nullptr) continue;
        const std::string value = manager->GetValue(var.remote_key);
        if (value.empty()) continue;
        const engine::FieldInfo* field = target->Type().FindField(var.field_name);
        if (field == nullptr) continue;
        engine::ReadContext context;
        // Writes the field out as JSON to learn its kind, converts the text to that kind and reads
        // it back in; an integer field holding 5 with the remote text "8" ends as 8.
        field->read(target, ConvertRemoteText(field->write(target), value), context);
        // Catches what the conversion lets through, such as a text that is no name of the field's
        // enumeration.
        if (context.HasErrors()) {
            throw std::invalid_argument("RemoteFieldByName: \"" + value + "\" does not convert for the field " +
                                        var.field_name);
        }
    }
}

// ---- RemoteVarAnalyticsTracker ------------------------------------------------------------------

void RemoteVarAnalyticsTracker::Describe(engine::TypeBuilder<RemoteVarAnalyticsTracker>& b) {
    b.Field("RemoteVarName", &RemoteVarAnalyticsTracker::RemoteVarName);
    b.Field("AnalyticsEvent", &RemoteVarAnalyticsTracker::AnalyticsEvent);
}

void RemoteVarAnalyticsTracker::OnFirstFrame() { StartRoutine(Track()); }

engine::Routine RemoteVarAnalyticsTracker::Track() {
    bool found = false;
    while (!found) {
        _remoteConfigManager = ServiceLocator::Get<IRemoteConfigManager>();
        _analyticsManager = ServiceLocator::Get<Analytics::IAnalyticsManager>(true);
        // Both services must be found in the same pass; otherwise nothing is sent and the next try
        // follows a second later.
        if (IRemoteConfigManager* manager = _remoteConfigManager.Get(); manager && _analyticsManager.Get()) {
            found = true;
            SetVars();
            manager->ConfigUpdated.Subscribe(GetLifetime(), [this] { SetVars(); });
        }
        co_await engine::WaitRealSeconds{1.0};
    }
    co_await engine::NextFrame{};
}

void RemoteVarAnalyticsTracker::SetVars() {
    IRemoteConfigManager* manager = _remoteConfigManager.Get();
    if (manager == nullptr) return;
    const std::string value = manager->GetValue(RemoteVarName);
    if (Analytics::IAnalyticsManager* analytics = _analyticsManager.Get()) {
        const Analytics::AnalyticsParameters parameters{{"pr_content_id", value}};
        // The parameters are a local passed by pointer, valid only until this method returns.
        analytics->CustomEvent(AnalyticsEvent, 0, &parameters);
    }
}

}  // namespace Vexmoor::RemoteConfig
