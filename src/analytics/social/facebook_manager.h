#pragma once

#include "base/event.h"
#include "engine/core/object.h"
#include "engine/records/describe.h"
#include "framework/network/network_manager.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Facebook {

/// Starts the social network's SDK, logs the player in again when they were logged in before, and
/// logs in and out on request. It binds itself in the service registry under its own class when
/// created, so that the login buttons find it.
class FacebookManager : public engine::Component {
public:
    /// Authored actions, run whenever the start or a login attempt completes.
    engine::ActionList InitCompletedActions;
    base::Event<> InitCompleted;
    base::Event<> LoginSuccessed;
    base::Event<> LoginFailed;
    base::Event<> LogoutSuccessed;
    bool LoginCompleted = false;
    /// A login was started in this run; it stays set.
    bool LoginProcessed = false;

    void OnCreated() override;
    void OnFirstFrame() override;
    void Login();
    void Logout();

    static void Describe(engine::TypeBuilder<FacebookManager>& b);

private:
    void OnSDKInit();
    void InitComplete();
};

/// Base of the login and logout buttons: shown by login state.
class FacebookButton : public UI::ButtonClickListener {
public:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    virtual void UpdateVisibility() = 0;

    static void Describe(engine::TypeBuilder<FacebookButton>& b);

protected:
    engine::Ref<FacebookManager> _facebookManager;
    engine::Ref<INetworkManager> _networkManager;
};

/// Logs the player in; shown until a login is made or started.
class FacebookButtonLogin : public FacebookButton {
public:
    void UpdateVisibility() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<FacebookButtonLogin>& b);
};

/// Logs the player out; shown while logged in.
class FacebookButtonLogout : public FacebookButton {
public:
    void UpdateVisibility() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<FacebookButtonLogout>& b);
};

}  // namespace Vexmoor::Facebook
