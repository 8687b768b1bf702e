/*
 * Registers the animator types, the loader that parses .json assets into controllers, and the
 * system that steps the animators.
 */
#include "engine/animation/animation_setup.h"

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Register<Animator>();
    types.Register<AnimatorController>();
}

void InstallAnimation(Application& app, Assets& assets) {
    assets.RegisterLoader<AnimatorController>({".json"}, [](const std::string& path, const std::string& bytes) {
        // Parse creates the controller as a non-const object, so casting the const away is
        // allowed.
        return std::const_pointer_cast<AnimatorController>(AnimatorController::Parse(bytes, path));
    });
    app.AddSystem<AnimatorSystem>();
}

}  // namespace engine
