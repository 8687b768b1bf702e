/*
 * Opens popups by id, keeps the open ones in a list used as a stack, and reports their opening and
 * closing. The loading routine and the synchronous path through GetPopup both end in
 * ShowPopupCore, which updates the list and the current popup before showing anything. Closing
 * runs the other way: the popup raises its own closed event, and OnOnePopupClosed then unlists it
 * and brings back the one beneath. List entries are references that turn null when their object is
 * destroyed elsewhere.
 */
#include "ui/popups/popups_manager.h"

#include <algorithm>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/services/service_locator.h"

using Vexmoor::UI::PopupShow;

std::span<const engine::EnumEntry<PopupShow>> engine::EnumTraits<PopupShow>::Entries() {
    // Static storage, because the returned span only points at the array.
    static constexpr engine::EnumEntry<PopupShow> entries[] = {
        {"DONT_SHOW_IF_OTHERS_SHOWING", PopupShow::DONT_SHOW_IF_OTHERS_SHOWING},
        {"REPLACE_CURRENT", PopupShow::REPLACE_CURRENT},
        {"STACK", PopupShow::STACK},
        {"SHOW_PREVIOUS", PopupShow::SHOW_PREVIOUS}};
    return entries;
}

namespace Vexmoor::UI {

void PopupStringPair::Describe(engine::TypeBuilder<PopupStringPair>& b) {
    b.Field("PopupType", &PopupStringPair::PopupType);
    b.Field("StringValue", &PopupStringPair::StringValue);
}

void PopupsManagerConfig::Describe(engine::TypeBuilder<PopupsManagerConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("ControlTimeScale", &PopupsManagerConfig::ControlTimeScale);
    b.Field("PopupTemplateOverrides", &PopupsManagerConfig::PopupTemplateOverrides);
}

void PopupsManager::Describe(engine::TypeBuilder<PopupsManager>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<IPopupsManager>());
    b.Field("basePopups", &PopupsManager::basePopups);
}

void PopupsManager::Load() {
    base::Log::Info("PopupsManager: Load");
    LoadServiceConfig();
    // Read after LoadServiceConfig, which provides the config. Time stops at each opening but runs
    // again only once all popups have closed, so closing one of two leaves the game frozen.
    if (Config<PopupsManagerConfig>().ControlTimeScale) {
        PopupOpenedEvent.Subscribe(GetLifetime(), [] { OnTimePause(); });
        PopupsAllClosedEvent.Subscribe(GetLifetime(), [] { OnTimeReturn(); });
    }
    ServiceLoadingComplete();
}

void PopupsManager::OnTimePause() { engine::Time::SetTimeScale(0); }

// Always back to 1, not to a scale from before the popups.
void PopupsManager::OnTimeReturn() { engine::Time::SetTimeScale(1); }

std::string PopupsManager::PopupAddress(POPUP type) const {
    // Works without a config too, falling back to the id's name. The first matching override wins:
    // a StringValue of "Sale" gives "Popups/Sale".
    if (_serviceConfig) {
        for (const PopupStringPair& pair : Config<PopupsManagerConfig>().PopupTemplateOverrides) {
            if (pair.PopupType == type) return "Popups/" + pair.StringValue;
        }
    }
    return "Popups/" + ToString(type);
}

// ---- queries -----------------------------------------------------------------------------------

int PopupsManager::GetOpenPopupsCount() {
    // An entry whose popup other code destroyed is no open popup.
    return static_cast<int>(std::count_if(popups.begin(), popups.end(), [](const auto& p) { return p.Get() != nullptr; }));
}

bool PopupsManager::IsPopupShowing() { return current.Get() != nullptr; }

bool PopupsManager::IsPopupShowing(POPUP type) {
    const Popup* front = current.Get();
    return front != nullptr && front->GetPopupUniqueID() == type;
}

bool PopupsManager::IsPopupWasShowed(POPUP type) {
    return std::find(_showedPopups.begin(), _showedPopups.end(), type) != _showedPopups.end();
}

bool PopupsManager::IsListed(const Popup& popup) const {
    return std::any_of(popups.begin(), popups.end(), [&](const auto& p) { return p.Get() == &popup; });
}

void PopupsManager::Unlist(const Popup& popup) {
    std::erase_if(popups, [&](const auto& p) { return p.Get() == &popup; });
}

// ---- closing -----------------------------------------------------------------------------------

void PopupsManager::CloseAllPopups() {
    base::Log::Info("PopupManager: CloseAllPopups");
    std::vector<engine::Ref<Popup>> open;
    // The list is emptied before anything is destroyed, so code reacting to a destruction finds no
    // open popups. The popups are not closed one by one: their closed events and the analytics
    // event are skipped, and only PopupsAllClosedEvent goes out, even when nothing was open.
    open.swap(popups);
    for (const auto& entry : open) {
        if (Popup* popup = entry.Get()) engine::Object::Destroy(&popup->GetObject());
    }
    current = nullptr;
    PopupsAllClosedEvent.Raise();
}

void PopupsManager::CloseCurrentPopup() {
    base::Log::Info("PopupManager: CloseCurrentPopup");
    Popup* front = current.Get();
    if (front == nullptr) {
        base::Log::Warning("PopupManager: CloseCurrentPopup > current is null");
        return;
    }
    front->Close();
}

void PopupsManager::ClosePopup(POPUP type) {
    if (IsPopupShowing(type)) current->Close();
}

// Runs when a popup reports its close, which may be while its hide animation still plays. With A
// and B listed and B in front, closing B leaves A and unhides it; closing A instead leaves B in
// front untouched.
void PopupsManager::OnOnePopupClosed(Popup& popup) {
    // Each popup's close is handled once: a popup no longer listed has been dealt with.
    if (current.Get() != &popup && !IsListed(popup)) return;
    SendPopupEvent("vx_popup_closed", popup);
    if (current.Get() != &popup) {
        Unlist(popup);
        if (popups.empty()) PopupsAllClosedEvent.Raise();
        return;
    }
    current = nullptr;
    // Trailing entries whose popup is already destroyed go as well, since the last entry is the
    // one to be shown again.
    Unlist(popup);
    while (!popups.empty() && popups.back().Get() == nullptr) popups.pop_back();
    if (popups.empty()) {
        PopupsAllClosedEvent.Raise();
        return;
    }
    ShowPopupCore(popups.back().Get(), PopupShow::SHOW_PREVIOUS, {});
}

// ---- showing -----------------------------------------------------------------------------------

void PopupsManager::ShowPopupAsync(POPUP type, PopupShow option, std::any optionalParams) {
    // An empty value still becomes one element, so the popup receives data of size 1, not 0.
    ShowPopupAsyncWith(type, option, {}, PopupParams{std::move(optionalParams)});
}

void PopupsManager::ShowPopupAsync(POPUP type, PopupShow option, PopupParams optionalParams) {
    ShowPopupAsyncWith(type, option, {}, std::move(optionalParams));
}

void PopupsManager::ShowPopupAsyncWith(POPUP type, PopupShow option, PopupInit init, PopupParams optionalParams) {
    StartRoutine(LoadPopupAsync(type, option, std::move(init), std::move(optionalParams)));
}

// The parameters are taken by value because the routine outlives its caller's arguments while it
// waits. The option is judged after loading: of two quick DONT_SHOW_IF_OTHERS_SHOWING requests,
// the second to finish is dropped if the first is still in front.
engine::Routine PopupsManager::LoadPopupAsync(POPUP type, PopupShow option, PopupInit init, PopupParams optionalParams) {
    const std::string address = PopupAddress(type);
    const auto operation = engine::Assets::Current().InstantiateAsync(address, &GetObject());
    const engine::WaitFor loaded{operation.get()};
    co_await loaded;
    if (operation->GetStatus() != engine::InstantiateOperation::Status::Succeeded) {
        base::Log::Error("PopupManager: failed to load popup {}: {}", address, operation->Error());
        co_return;
    }
    engine::Object* object = operation->Result();
    if (object == nullptr) {
        base::Log::Error("PopupManager: the popup loaded from {} is gone", address);
        co_return;
    }
    Popup* popup = object->GetComponent<Popup>();
    if (popup == nullptr) {
        base::Log::Error("PopupManager: the object loaded from {} has no Popup component", address);
        engine::Assets::Current().ReleaseInstance(object);
        co_return;
    }
    // The id is set before init and showing, because logs, analytics and the list of shown popups
    // read it.
    object->SetName(ToString(type));
    popup->SetID(type);
    if (init && !init(*popup)) {
        base::Log::Error("PopupManager: the popup loaded from {} is not of the class asked for", address);
        engine::Assets::Current().ReleaseInstance(object);
        co_return;
    }
    ShowPopupCore(popup, option, optionalParams);
}

Popup* PopupsManager::ShowPopup(POPUP type, PopupShow option, std::any optionalParams) {
    return ShowPopupCore(GetPopup(type), option, PopupParams{std::move(optionalParams)});
}

Popup* PopupsManager::ShowPopup(POPUP type, PopupShow option, PopupParams optionalParams) {
    return ShowPopupCore(GetPopup(type), option, optionalParams);
}

Popup* PopupsManager::GetPopup(POPUP type) {
    const engine::Object* prototype = GetPopupTemplate(type);
    if (prototype == nullptr) {
        base::Log::Error("PopupManager popup not founded: {}", ToString(type));
        return nullptr;
    }
    engine::Object* object = engine::Object::Instantiate(*prototype, &GetObject());
    if (object == nullptr) return nullptr;
    object->SetName(prototype->Name());
    Popup* popup = object->GetComponent<Popup>();
    // GetPopupTemplate returns only templates with a Popup component, so the copy has one to set
    // the id on.
    popup->SetID(type);
    return popup;
}

engine::Object* PopupsManager::GetPopupTemplate(POPUP type) {
    const std::string address = PopupAddress(type);
    std::vector<std::string> errors;
    engine::Object* prototype = engine::Assets::Current().LoadTemplate(address, &errors);
    if (prototype != nullptr && prototype->GetComponent<Popup>() != nullptr) return prototype;
    base::Log::Error("PopupManager: the popup template {} is missing from the built-in resources{}", address,
                     errors.empty() ? std::string() : ": " + errors.front());
    // Searched from the end, so the last matching entry wins. The id authored in the template is
    // compared, since SetID is only called on copies.
    for (auto entry = basePopups.rbegin(); entry != basePopups.rend(); ++entry) {
        std::vector<std::string> ignored;
        engine::Object* fallback = engine::Assets::Current().LoadTemplate(*entry, &ignored);
        const Popup* popup = fallback ? fallback->GetComponent<Popup>() : nullptr;
        if (popup != nullptr && popup->GetPopupUniqueIDLegacy() == type) return fallback;
    }
    base::Log::Error("PopupManager: the popup template of {} is not connected", ToString(type));
    return nullptr;
}

Popup* PopupsManager::ShowPopupCore(Popup* popup, PopupShow option, const PopupParams& data) {
    if (popup == nullptr) {
        base::Log::Warning("PopupManager: Try to show null popup!");
        return nullptr;
    }
    base::Log::Info("PopupManager: ShowPopup {}", ToString(popup->GetPopupUniqueID()));
    Popup* previous = current.Get();
    // Refused before the list or current changes; the new popup is destroyed and the caller gets
    // null.
    if (option == PopupShow::DONT_SHOW_IF_OTHERS_SHOWING && previous != nullptr) {
        engine::Object::Destroy(&popup->GetObject());
        return nullptr;
    }
    // The new popup is current and listed before the old one closes. With REPLACE_CURRENT, A's
    // close then finds B listed, so it neither raises PopupsAllClosedEvent nor brings back an
    // older popup.
    current = popup;
    if (option != PopupShow::SHOW_PREVIOUS) popups.emplace_back(popup);
    if (previous != nullptr && previous != popup) {
        if (option == PopupShow::STACK) previous->Hide();
        if (option == PopupShow::REPLACE_CURRENT) previous->CloseForced();
    }
    // Subscribed before Show, which raises the opened event. A returning popup keeps its
    // subscriptions; adding them again would report its events twice.
    if (option != PopupShow::SHOW_PREVIOUS) {
        popup->PopupOpenedEvent.Subscribe(GetLifetime(), [this](Popup* p) { OnOnePopupOpened(*p); });
        popup->PopupClosedEvent.Subscribe(GetLifetime(), [this](Popup* p) { OnOnePopupClosed(*p); });
    }
    if (!IsPopupWasShowed(popup->GetPopupUniqueID())) _showedPopups.push_back(popup->GetPopupUniqueID());
    if (option == PopupShow::SHOW_PREVIOUS) {
        popup->UnHide();
    } else {
        popup->Show(data);
    }
    // Raised for a returning popup too, so the overlay refreshes. Popup::UnHide does not raise the
    // popup's own opened event, so a return sends no second "vx_popup_opened".
    PopupOpenedEvent.Raise();
    return popup;
}

void PopupsManager::OnOnePopupOpened(Popup& popup) { SendPopupEvent("vx_popup_opened", popup); }

void PopupsManager::SendPopupEvent(const char* key, const Popup& popup) {
    auto* analytics = ServiceLocator::Get<Analytics::IAnalyticsManager>(true);
    // Popups work without an analytics service; the event is then dropped.
    if (analytics == nullptr) return;
    const Analytics::AnalyticsParameters parameters{{"pr_content_id", ToString(popup.GetPopupUniqueID())}};
    analytics->CustomEvent(key, 0, &parameters);
}

}  // namespace Vexmoor::UI
