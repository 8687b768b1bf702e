/*
 * Runs a scene change as a small state machine over two flags, one for the overlay fading in and
 * one for a load in progress. A request either starts the loading routine directly or sets the
 * fade flag, and the frame update then raises the overlay's alpha and starts the routine once it
 * is opaque. The routine drives the progress bar, while the scene manager's change event clears
 * both flags and tells the listeners.
 */
#include "framework/scenes/scene_loading_handler.h"

#include <algorithm>

#include "base/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"

namespace Vexmoor {

void SceneLoadingHandler::Describe(engine::TypeBuilder<SceneLoadingHandler>& b) {
    b.Base<Service>();
    b.Attribute(BindAs<ISceneLoadingHandler>());
    b.Field("loaderCanvasGroup", &SceneLoadingHandler::loaderCanvasGroup);
    b.Field("fadeTime", &SceneLoadingHandler::fadeTime);
    b.Field("processbar", &SceneLoadingHandler::processbar);
    b.Field("hideOnStart", &SceneLoadingHandler::hideOnStart);
    b.Field("_loadingScene", &SceneLoadingHandler::_loadingScene);
}

void SceneLoadingHandler::OnCreated() {
    engine::SceneManager::Current().ActiveSceneChanged().Subscribe(
        GetLifetime(), [this](engine::Scene* previous, engine::Scene& current) { OnSceneChanged(previous, current); });
}

void SceneLoadingHandler::LoadScene(const std::string& sceneName, bool fadeOverlay) {
    base::Log::Info("SceneLoadingHandler: LoadScene {}", sceneName);
    _loadingScene = sceneName;
    LoadBeginEvent.Raise();
    if (!fadeOverlay) {
        StartLoading();
        return;
    }
    // Nothing loads yet: OnFrame raises the alpha from its present value, so an overlay caught
    // halfway through fading out continues from there.
    _loadingFade = true;
    if (engine::CanvasGroup* overlay = loaderCanvasGroup.Get()) overlay->GetObject().SetActive(true);
}

void SceneLoadingHandler::StartLoading() {
    // OnFrame calls this on each frame that finds the overlay opaque, because the fade flag stays
    // set until the scene has changed; without this check each of those frames would start another
    // routine.
    if (_loadingStarted) return;
    _loadingStarted = true;
    StartRoutine(LoadSceneRoutine());
}

void SceneLoadingHandler::OnFrame() {
    engine::CanvasGroup* overlay = loaderCanvasGroup.Get();
    // Share of the whole fade that this frame covers: 0.05 s at a fadeTime of 0.25 gives 0.2,
    // about five frames. A fadeTime of 0 or less gives 1, which completes the fade in one frame
    // and avoids the division.
    const float step = fadeTime > 0 ? static_cast<float>(engine::Time::UnscaledDeltaTime()) / fadeTime : 1.0F;
    if (_loadingFade) {
        // With no overlay there is nothing to wait for, so the load starts on the first frame
        // after the request.
        if (overlay == nullptr || overlay->Alpha() >= 1) {
            StartLoading();
        } else {
            overlay->SetAlpha(std::clamp(overlay->Alpha() + step, 0.0F, 1.0F));
        }
    } else if (overlay != nullptr && !_loadingStarted && hideOnStart && overlay->Alpha() > 0) {
        overlay->SetAlpha(std::clamp(overlay->Alpha() - step, 0.0F, 1.0F));
        if (overlay->Alpha() <= 0) overlay->GetObject().SetActive(false);
    }
}

engine::Routine SceneLoadingHandler::LoadSceneRoutine() {
    if (engine::Image* bar = processbar.Get()) bar->SetFillAmount(0);
    const auto load = engine::SceneManager::Current().LoadSceneAsync(_loadingScene);
    while (load->Progress() < 0.89F) {
        if (engine::Image* bar = processbar.Get()) bar->SetFillAmount(load->Progress());
        co_await engine::NextFrame{};
    }
    if (engine::Image* bar = processbar.Get()) bar->SetFillAmount(1);
    if (!load->Succeeded()) {
        // No scene change will come to end this transition: end it here, so the overlay fades out
        // and the next transition can start.
        base::Log::Error("SceneLoadingHandler: the scene {} could not be loaded", _loadingScene);
        _loadingFade = false;
        _loadingStarted = false;
    }
    co_await engine::NextFrame{};
}

void SceneLoadingHandler::OnSceneChanged(engine::Scene* /*previous*/, engine::Scene& current) {
    base::Log::Info("SceneLoadingHandler: OnSceneChanged {}", current.name);
    if (engine::CanvasGroup* overlay = loaderCanvasGroup.Get()) {
        overlay->GetObject().SetActive(!hideOnStart);
        if (auto* canvas = overlay->GetObject().GetComponent<engine::Canvas>()) canvas->SetWorldCamera(engine::Camera::Main());
    }
    // Set only after its use above: a false value keeps the overlay active through one scene
    // change, and OnFrame then fades it out.
    hideOnStart = true;
    // Both flags are cleared before the event, so a listener may ask for the next scene from
    // inside it; clearing them afterwards would wipe out that new request.
    _loadingFade = false;
    _loadingStarted = false;
    LoadCompletedEvent.Raise();
}

void SceneLoadingComponent::Describe(engine::TypeBuilder<SceneLoadingComponent>& b) {
    b.Field("sceneLoading", &SceneLoadingComponent::sceneLoading);
    b.Field("fade", &SceneLoadingComponent::fade);
    b.Action<&SceneLoadingComponent::LoadScene>("LoadScene");
}

void SceneLoadingComponent::LoadScene() {
    if (auto* handler = ServiceLocator::Get<ISceneLoadingHandler>()) handler->LoadScene(sceneLoading, fade);
}

}  // namespace Vexmoor
