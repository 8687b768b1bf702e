/*
 * Brings the engine into an application in two separate steps: one fills a type registry with the
 * engine's types, the other adds the systems that run. Both leave tween, animation, audio and UI
 * to functions of their own.
 */
#include "engine/register_types.h"

#include "engine/animation/animation_setup.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_setup.h"
#include "engine/core/application.h"
#include "engine/core/log_messages.h"
#include "engine/input/keyboard_mouse.h"
#include "engine/net/http.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/register_ui.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Register<Transform>();
    types.Register<RectTransform>();
    types.Register<BoxCollider>();
    types.Register<BoxCollider2D>();
    types.Register<PhysicsRaycaster>();
    RegisterTweenTypes(types);
    RegisterAnimationTypes(types);
    RegisterAudioTypes(types);
    RegisterUiTypes(types);
}

void InstallEngineSystems(Application& app, std::vector<std::string> assetFolders) {
    // Must come before the animation and audio installers, which take a reference to this system.
    // The folder list is moved away here, so later lines can't rely on its contents.
    auto& assets = app.AddSystem<Assets>(std::move(assetFolders));
    app.AddSystem<SceneManager>();
    InstallTweenSystem(app);
    InstallAnimation(app, assets);
    InstallAudio(app, assets);
    InstallUiSystems(app);
    app.AddSystem<KeyboardMouse>();
    app.AddSystem<Physics>();
    app.AddSystem<HttpSystem>();
    app.AddSystem<PrefsSystem>();
    app.AddSystem<LogMessages>();
}

}  // namespace engine
