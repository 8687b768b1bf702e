/*
 * Feeds component settings into shader floats and vertex colours. The three material components
 * each take a private copy of their graphic's material at the first frame and write floats into
 * it, two from their frame method and one from a routine that runs across frames. While there is
 * no copy, these writes are skipped. The gradient component works on a mesh instead, and its
 * colours change only when UpdateColor runs: at creation, through the reset action or by a direct
 * call.
 */
#include "ui/components/material_behaviours.h"

#include "engine/core/time.h"

namespace Vexmoor::Components {
namespace {

/// The graphic's own copy of its material, so that animating it leaves the shared one alone.
std::shared_ptr<engine::Material> OwnCopy(const engine::Ref<engine::Graphic>& target) {
    engine::Graphic* graphic = target.Get();
    // An unset target gives a null copy, which the callers store and test before they write.
    if (graphic == nullptr) return nullptr;
    // This has to come before GetMaterial, so that the pointer handed back is the graphic's own
    // material and not the shared one.
    graphic->OwnMaterial();
    return graphic->GetMaterial();
}

}  // namespace

void AnimatedMaterial::Describe(engine::TypeBuilder<AnimatedMaterial>& b) {
    b.Field("MaterialProperty", &AnimatedMaterial::MaterialProperty);
    b.Field("targetImage", &AnimatedMaterial::targetImage);
    b.Field("AnimationSpeed", &AnimatedMaterial::AnimationSpeed);
    b.Field("UnscaledTime", &AnimatedMaterial::UnscaledTime);
}

void AnimatedMaterial::OnFirstFrame() { copy = OwnCopy(targetImage); }

void AnimatedMaterial::OnFrame() {
    if (MaterialProperty.empty() || !copy) return;
    // The value comes from the total time, not from a sum of frame steps, so changing the speed
    // midway makes it jump: at 10 seconds, going from speed 1 to 2 moves it from 10 to 20.
    const double since = UnscaledTime ? engine::Time::RealtimeSinceStartup() : engine::Time::TimeSinceStart();
    copy->SetFloat(MaterialProperty, static_cast<float>(since) * AnimationSpeed);
}

void MaterialAnimation::Describe(engine::TypeBuilder<MaterialAnimation>& b) {
    b.Field("MaterialProperties", &MaterialAnimation::MaterialProperties);
    b.Field("targetImage", &MaterialAnimation::targetImage);
    b.Field("AnimationSpeed", &MaterialAnimation::AnimationSpeed);
    b.Field("AnimationPauseTime", &MaterialAnimation::AnimationPauseTime);
    b.Field("UnscaledTime", &MaterialAnimation::UnscaledTime);
}

void MaterialAnimation::OnFirstFrame() { copy = OwnCopy(targetImage); }

void MaterialAnimation::OnEnabled() { StartRoutine(Animate()); }

engine::Routine MaterialAnimation::Animate() {
    float v = 0;
    while (true) {
        // The step is added before the test, so a value above 1 is dropped, not clamped. At speed
        // 1 with frames of 0.4 seconds the run writes 0.4 and 0.8, then 1.2 ends it, and the
        // material keeps 0.8 through the rest.
        v += static_cast<float>(engine::Time::UnscaledDeltaTime()) * AnimationSpeed;
        if (v <= 1) {
            // The copy is made at the first frame, which comes after the first enabling.
            if (copy) {
                for (const std::string& property : MaterialProperties) copy->SetFloat(property, v);
            }
            // The loop has to give up control after each step, or the whole run would pass within
            // one frame.
            co_await engine::EndOfFrame{};
            continue;
        }
        v = 0;
        auto rest = engine::WaitSeconds{AnimationPauseTime};
        co_await rest;
    }
}

void MaterialAnimatorHelper::Describe(engine::TypeBuilder<MaterialAnimatorHelper>& b) {
    b.Field("targetImage", &MaterialAnimatorHelper::targetImage);
    b.Field("_propertyOne", &MaterialAnimatorHelper::_propertyOne);
    b.Field("_propertyTwo", &MaterialAnimatorHelper::_propertyTwo);
    b.Field("_valueOne", &MaterialAnimatorHelper::_valueOne);
    b.Field("_valueTwo", &MaterialAnimatorHelper::_valueTwo);
}

void MaterialAnimatorHelper::OnFirstFrame() { copy = OwnCopy(targetImage); }

void MaterialAnimatorHelper::OnFrame() {
    if (!copy) return;
    // An empty name turns its slot off, so one value can be used without the other.
    if (!_propertyOne.empty()) copy->SetFloat(_propertyOne, _valueOne);
    if (!_propertyTwo.empty()) copy->SetFloat(_propertyTwo, _valueTwo);
}

void GradientQuad::Describe(engine::TypeBuilder<GradientQuad>& b) {
    b.Field("topColor", &GradientQuad::topColor);
    b.Field("topColor2", &GradientQuad::topColor2);
    b.Field("bottomColor", &GradientQuad::bottomColor);
    b.Field("bottomColor2", &GradientQuad::bottomColor2);
    b.Action<&GradientQuad::ResetToBaseColor>("ResetToBaseColor");
}

void GradientQuad::OnCreated() {
    // The renderer is looked up first because UpdateColor returns early without one.
    meshHolder = GetComponent<engine::MeshRenderer>();
    ResetToBaseColor();
}

void GradientQuad::UpdateColor(base::Color topLeft, base::Color topRight, base::Color bottomLeft,
                               base::Color bottomRight) {
    engine::MeshRenderer* holder = meshHolder.Get();
    if (holder == nullptr || !holder->SharedMesh()) return;
    engine::Mesh& mesh = *holder->SharedMesh();
    std::vector<base::Color> colours(mesh.VertexCount(), base::Color::Clear());
    // Indexed by vertex number, so the order differs from that of the parameters. Vertices past
    // the fourth stay clear, and a smaller mesh takes only the leading entries.
    const base::Color corners[] = {bottomLeft, topRight, bottomRight, topLeft};
    for (std::size_t i = 0; i < colours.size() && i < 4; ++i) colours[i] = corners[i];
    mesh.SetColors(colours);
}

void GradientQuad::ResetToBaseColor() { UpdateColor(topColor, topColor2, bottomColor, bottomColor2); }

}  // namespace Vexmoor::Components
