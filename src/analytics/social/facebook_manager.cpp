/*
 * Drives the Facebook SDK through start, login and logout, and shows or hides two buttons by the
 * result. The first frame starts the SDK, whose answer leads to OnSDKInit; a stored "FB_logined"
 * of 1 then leads on to a token refresh or a new login. The buttons read the manager's flags, so a
 * flag changes before the event that makes the buttons look again.
 */
#include "analytics/social/facebook_manager.h"

#include "analytics/service/outside_sdks.h"
#include "base/log.h"
#include "engine/prefs/prefs.h"

namespace Vexmoor::Facebook {
namespace {

platform::IFacebookSdk* Sdk() { return OutsideSdks::Current().facebook; }

}  // namespace

void FacebookManager::Describe(engine::TypeBuilder<FacebookManager>& b) {
    b.Attribute(BindAsOwnClass());
    b.Field("InitCompletedActions", &FacebookManager::InitCompletedActions);
}

void FacebookManager::OnCreated() { ServiceLocator::Bind<FacebookManager>(this); }

void FacebookManager::OnFirstFrame() {
    base::Log::Info("FacebookManager: Start");
    platform::IFacebookSdk* sdk = Sdk();
    if (sdk == nullptr) return;  // no social SDK on this device
    // An SDK that already runs gets no second Init; control goes straight to the step that Init's
    // answer leads to.
    if (sdk->IsInitialized()) {
        OnSDKInit();
        return;
    }
    // The answer may come after the manager is gone, so the callback checks a Ref instead of using
    // this.
    const engine::Ref<FacebookManager> self(this);
    sdk->Init(
        [self] {
            if (auto* manager = self.Get()) manager->OnSDKInit();
        },
        [](bool) {});
}

void FacebookManager::OnSDKInit() {
    base::Log::Info("FacebookManager: OnSDKInit");
    // The preference outlives the run: a successful login writes 1, a logout 0. A missing value
    // reads as 0, so a first start completes here without a login.
    if (engine::Prefs::GetInt("FB_logined", 0) != 1) {
        base::Log::Info("FacebookManager: User not loggined yet");
        InitComplete();
        return;
    }
    base::Log::Info("FacebookManager: AutoLogin");
    // Logged in before, but the SDK has no session now: InitComplete then comes from Login's
    // answer, not from here.
    if (!Sdk()->IsLoggedIn()) {
        Login();
        return;
    }
    base::Log::Info("FacebookManager: update acesstoken");
    Sdk()->RefreshCurrentAccessToken();
    LoginCompleted = true;
    InitComplete();
}

void FacebookManager::Login() {
    base::Log::Info("FacebookManager: Login");
    if (LoginCompleted) {
        base::Log::Info("FacebookManager:Already logined!");
        InitComplete();
        return;
    }
    platform::IFacebookSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    base::Log::Info("FacebookManager:StartLogin");
    LoginProcessed = true;
    const engine::Ref<FacebookManager> self(this);
    sdk->LogInWithReadPermissions({"public_profile", "user_friends"},
                                  [self](const platform::IFacebookSdk::LoginResult& result) {
                                      FacebookManager* manager = self.Get();
                                      if (manager == nullptr) return;
                                      if (result.hasError || result.cancelled) {
                                          manager->LoginFailed.Raise();
                                      } else {
                                          engine::Prefs::SetInt("FB_logined", 1);
                                          // Set before the event: the logout button's handler
                                          // reads this flag and would stay hidden on the old
                                          // value.
                                          manager->LoginCompleted = true;
                                          manager->LoginSuccessed.Raise();
                                      }
                                      // A failed or cancelled login completes too, so listeners of
                                      // InitCompleted hear of every answer.
                                      manager->InitComplete();
                                  });
}

// Can happen more than once in a run, such as at a start without login and again after a later
// login, so listeners and authored actions must stand repetition.
void FacebookManager::InitComplete() {
    InitCompleted.Raise();
    InitCompletedActions.Run();
}

void FacebookManager::Logout() {
    platform::IFacebookSdk* sdk = Sdk();
    if (sdk == nullptr || !sdk->IsLoggedIn()) return;
    sdk->LogOut();
    engine::Prefs::SetInt("FB_logined", 0);
    LoginCompleted = false;
    LogoutSuccessed.Raise();
}

// ---- the buttons ------------------------------------------------------------------------------------

void FacebookButton::Describe(engine::TypeBuilder<FacebookButton>& b) { b.Base<UI::ButtonClickListener>(); }

void FacebookButton::OnCreated() {
    _facebookManager = ServiceLocator::Get<FacebookManager>();
    _networkManager = ServiceLocator::Get<INetworkManager>();
}

void FacebookButton::OnFirstFrame() {
    UI::ButtonClickListener::OnFirstFrame();
    // Sets the first state directly, as the events below tell only of later changes. Without a
    // manager both buttons hide.
    UpdateVisibility();
    FacebookManager* manager = _facebookManager.Get();
    if (manager == nullptr) return;
    manager->LoginSuccessed.Subscribe(this, [this] { UpdateVisibility(); });
    manager->LogoutSuccessed.Subscribe(this, [this] { UpdateVisibility(); });
}

// The handlers capture a plain pointer to the button, so they are removed before it goes.
void FacebookButton::OnDestroyed() {
    if (FacebookManager* manager = _facebookManager.Get()) {
        manager->LoginSuccessed.Unsubscribe(GetLifetime());
        manager->LogoutSuccessed.Unsubscribe(GetLifetime());
    }
}

void FacebookButtonLogin::Describe(engine::TypeBuilder<FacebookButtonLogin>& b) { b.Base<FacebookButton>(); }

void FacebookButtonLogin::UpdateVisibility() {
    const FacebookManager* manager = _facebookManager.Get();
    const bool show = manager != nullptr && !manager->LoginCompleted && !manager->LoginProcessed;
    if (GetObject().ActiveSelf() != show) GetObject().SetActive(show);
}

void FacebookButtonLogin::OnButtonClick() {
    base::Log::Info("FacebookButtonLogin: Click");
    INetworkManager* network = _networkManager.Get();
    FacebookManager* manager = _facebookManager.Get();
    if (network == nullptr || manager == nullptr || !network->CheckNetworkConnection(true)) return;
    manager->Login();
}

void FacebookButtonLogout::Describe(engine::TypeBuilder<FacebookButtonLogout>& b) { b.Base<FacebookButton>(); }

void FacebookButtonLogout::UpdateVisibility() {
    const FacebookManager* manager = _facebookManager.Get();
    // There is no web build: the player's platform is never the web player.
    const bool show = manager != nullptr && manager->LoginCompleted;
    if (GetObject().ActiveSelf() != show) GetObject().SetActive(show);
}

void FacebookButtonLogout::OnButtonClick() {
    base::Log::Info("FacebookButtonLogout: Click");
    INetworkManager* network = _networkManager.Get();
    FacebookManager* manager = _facebookManager.Get();
    // The network is asked last, so its check runs only when both services were found.
    if (network == nullptr || manager == nullptr || !network->CheckNetworkConnection(true)) return;
    manager->Logout();
}

}  // namespace Vexmoor::Facebook
