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
        return std::const_pointer_cast<AnimatorController>(AnimatorController::Parse(bytes, path));
    });
    AnimatorController::SetLoader([&assets](std::string_view address) -> std::shared_ptr<const AnimatorController> {
        return assets.Load<AnimatorController>(address);
    });
    app.AddSystem<AnimatorSystem>();
}

}  // namespace engine
