#pragma once

#include "base/math.h"

namespace engine {

/// A component whose opacity can be animated: a canvas group, or a graphic's colour alpha.
/// Tweens and animation tracks of kind "alpha" find it on their object.
class IAnimatedAlpha {
public:
    virtual ~IAnimatedAlpha() = default;
    virtual float AnimatedAlpha() const = 0;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

/// A component whose colour can be animated, such as a graphic's tint.
class IAnimatedColor {
public:
    virtual ~IAnimatedColor() = default;
    virtual base::Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(base::Color color) = 0;
};

}  // namespace engine
