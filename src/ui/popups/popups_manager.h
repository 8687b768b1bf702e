#pragma once

#include <any>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/object.h"
#include "framework/constants/constants.h"
#include "framework/services/service.h"
#include "ui/popups/popup.h"

namespace Vexmoor::UI {

/// What a new popup does to the one in front of it.
enum class PopupShow : std::int32_t {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,  // the new popup is destroyed instead
    REPLACE_CURRENT = 1,              // the one in front closes at once
    STACK = 2,                        // the one in front is hidden and comes back when the new one closes
    SHOW_PREVIOUS = 3,                // the service's own: a stacked popup comes back
};

/// The popup service: opens popups by id, keeps one in front and the others stacked below it, and
/// closes them.
class IPopupsManager : public virtual IService {
public:
    /// Runs on a new popup before it is shown; false refuses it (a popup of the wrong class).
    using PopupInit = std::function<bool(Popup&)>;

    base::Event<> PopupOpenedEvent;
    /// Raised once each time the last open popup closes, and once by CloseAllPopups.
    base::Event<> PopupsAllClosedEvent;

    virtual void CloseAllPopups() = 0;
    virtual void CloseCurrentPopup() = 0;
    /// Closes the popup in front only when it has that id.
    virtual void ClosePopup(POPUP type) = 0;
    /// Hidden popups included.
    virtual int GetOpenPopupsCount() = 0;
    virtual bool IsPopupShowing() = 0;
    virtual bool IsPopupShowing(POPUP type) = 0;
    virtual bool IsPopupWasShowed(POPUP type) = 0;
    virtual Popup* GetCurrentPopup() = 0;

    /// Shows once the popup's template has been made; returns at once.
    virtual void ShowPopupAsync(POPUP type, PopupShow option, std::any optionalParams = {}) = 0;
    virtual void ShowPopupAsync(POPUP type, PopupShow option, PopupParams optionalParams) = 0;
    /// Shows from the built-in templates now; the popup shown, or null.
    virtual Popup* ShowPopup(POPUP type, PopupShow option, std::any optionalParams = {}) = 0;
    virtual Popup* ShowPopup(POPUP type, PopupShow option, PopupParams optionalParams) = 0;

    /// The popup in front as a T, or null when there is none; one of another class is thrown as an error.
    template <typename T>
    T* GetCurrentPopup() {
        return As<T>(GetCurrentPopup());
    }
    /// The callback runs on the new popup before it is shown; a popup that is not a T is logged as
    /// an error and dropped.
    template <typename T>
    void ShowPopupAsync(POPUP type, PopupShow option, std::function<void(T&)> initCallback, std::any optionalParams = {}) {
        ShowPopupAsyncWith(type, option, Typed<T>(std::move(initCallback)), PopupParams{std::move(optionalParams)});
    }
    template <typename T>
    void ShowPopupAsync(POPUP type, PopupShow option, std::function<void(T&)> initCallback, PopupParams optionalParams) {
        ShowPopupAsyncWith(type, option, Typed<T>(std::move(initCallback)), std::move(optionalParams));
    }
    template <typename T>
    T* ShowPopup(POPUP type, PopupShow option, std::any optionalParams = {}) {
        return As<T>(ShowPopup(type, option, std::move(optionalParams)));
    }
    template <typename T>
    T* ShowPopup(POPUP type, PopupShow option, PopupParams optionalParams) {
        return As<T>(ShowPopup(type, option, std::move(optionalParams)));
    }

protected:
    virtual void ShowPopupAsyncWith(POPUP type, PopupShow option, PopupInit init, PopupParams optionalParams) = 0;

private:
    template <typename T>
    static T* As(Popup* popup) {
        if (popup == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(popup);
        if (typed == nullptr) {
            throw std::logic_error("PopupManager: the popup " + ToString(popup->GetPopupUniqueID()) + " is not a " +
                                   engine::TypeOf<T>().fullName);
        }
        return typed;
    }
    template <typename T>
    static PopupInit Typed(std::function<void(T&)> callback) {
        return [callback = std::move(callback)](Popup& popup) {
            T* typed = dynamic_cast<T*>(&popup);
            if (typed == nullptr) return false;
            if (callback) callback(*typed);
            return true;
        };
    }
};

/// Which asset a popup id loads, in place of the id's own name.
struct PopupStringPair {
    POPUP PopupType = POPUP::PurchaseSuccess;
    std::string StringValue;
    static void Describe(engine::TypeBuilder<PopupStringPair>& b);
};

struct PopupsManagerConfig : ServiceConfig {
    /// Scaled time stands still from a popup's opening until all popups are closed.
    bool ControlTimeScale = false;
    std::vector<PopupStringPair> PopupTemplateOverrides;
    static void Describe(engine::TypeBuilder<PopupsManagerConfig>& b);
};

/// The popup service. Popups become children of its object, so open popups outlive scene loads.
/// Templates are found at "Popups/" and the id's name (or the record's override), as assets for the
/// asynchronous path and as built-in templates for the synchronous one, whose fallback is the list
/// of template addresses `basePopups`, matched by the popups' authored id.
class PopupsManager : public ServiceWithConfig, public IPopupsManager {
public:
    using IPopupsManager::GetCurrentPopup;
    using IPopupsManager::ShowPopup;
    using IPopupsManager::ShowPopupAsync;

    void Load() override;
    bool IsLoaded() const override { return ServiceWithConfig::IsLoaded(); }
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<PopupsManagerConfig>(); }

    void CloseAllPopups() override;
    void CloseCurrentPopup() override;
    void ClosePopup(POPUP type) override;
    int GetOpenPopupsCount() override;
    bool IsPopupShowing() override;
    bool IsPopupShowing(POPUP type) override;
    bool IsPopupWasShowed(POPUP type) override;
    Popup* GetCurrentPopup() override { return current.Get(); }
    void ShowPopupAsync(POPUP type, PopupShow option, std::any optionalParams = {}) override;
    void ShowPopupAsync(POPUP type, PopupShow option, PopupParams optionalParams) override;
    Popup* ShowPopup(POPUP type, PopupShow option, std::any optionalParams = {}) override;
    Popup* ShowPopup(POPUP type, PopupShow option, PopupParams optionalParams) override;

    /// The asset address of a popup id.
    std::string PopupAddress(POPUP type) const;

    static void Describe(engine::TypeBuilder<PopupsManager>& b);

protected:
    void ShowPopupAsyncWith(POPUP type, PopupShow option, PopupInit init, PopupParams optionalParams) override;

private:
    engine::Routine LoadPopupAsync(POPUP type, PopupShow option, PopupInit init, PopupParams optionalParams);
    Popup* GetPopup(POPUP type);
    engine::Object* GetPopupTemplate(POPUP type);
    Popup* ShowPopupCore(Popup* popup, PopupShow option, const PopupParams& data);
    void OnOnePopupOpened(Popup& popup);
    void OnOnePopupClosed(Popup& popup);
    /// With `ControlTimeScale`: scaled time stands still from the first opening to the all-closed event.
    static void OnTimePause();
    static void OnTimeReturn();
    void SendPopupEvent(const char* key, const Popup& popup);
    bool IsListed(const Popup& popup) const;
    void Unlist(const Popup& popup);

    engine::Ref<Popup> current;
    std::vector<engine::Ref<Popup>> popups;  // oldest first; the popup in front is the last live one
    std::vector<std::string> basePopups;     // template addresses
    std::vector<POPUP> _showedPopups;
};

}  // namespace Vexmoor::UI

template <>
struct engine::EnumTraits<Vexmoor::UI::PopupShow> {
    static std::span<const engine::EnumEntry<Vexmoor::UI::PopupShow>> Entries();
};
