#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_renderer.h"

namespace Vexmoor::Components {

/// Sets one float of a graphic's own material to the time since start, times a speed.
class AnimatedMaterial : public engine::Component {
public:
    std::string MaterialProperty;
    engine::Ref<engine::Graphic> targetImage;
    float AnimationSpeed = 1;
    bool UnscaledTime = false;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<AnimatedMaterial>& b);

private:
    std::shared_ptr<engine::Material> copy;
};

/// Runs floats of a graphic's own material from 0 to 1 over and over, resting between runs.
class MaterialAnimation : public engine::Component {
public:
    std::vector<std::string> MaterialProperties;
    engine::Ref<engine::Graphic> targetImage;
    float AnimationSpeed = 1;
    float AnimationPauseTime = 0;  // seconds of scaled time
    bool UnscaledTime = false;     // kept for the authors; the run always counts real time

    void OnFirstFrame() override;
    void OnEnabled() override;
    static void Describe(engine::TypeBuilder<MaterialAnimation>& b);

private:
    engine::Routine Animate();
    std::shared_ptr<engine::Material> copy;
};

/// Hands two animated values to floats of a graphic's own material every frame.
class MaterialAnimatorHelper : public engine::Component {
public:
    engine::Ref<engine::Graphic> targetImage;
    std::string _propertyOne;
    std::string _propertyTwo;
    float _valueOne = 1;
    float _valueTwo = 1;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<MaterialAnimatorHelper>& b);

private:
    std::shared_ptr<engine::Material> copy;
};

/// Tints the quad of its object's mesh renderer with a colour at each corner.
class GradientQuad : public engine::Component {
public:
    base::Color topColor{0, 0, 1, 1};
    base::Color topColor2{0, 0, 1, 1};
    base::Color bottomColor = base::Color::White();
    base::Color bottomColor2 = base::Color::White();

    void OnCreated() override;
    /// Writes the shared mesh's colours: vertex 0 bottom left, 1 top right, 2 bottom right, 3 top left.
    void UpdateColor(base::Color topLeft, base::Color topRight, base::Color bottomLeft, base::Color bottomRight);
    void ResetToBaseColor();
    static void Describe(engine::TypeBuilder<GradientQuad>& b);

private:
    engine::Ref<engine::MeshRenderer> meshHolder;
};

}  // namespace Vexmoor::Components
