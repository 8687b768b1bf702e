#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/records/describe.h"

namespace engine {

/// The shape of a tween's progress over its duration.
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// Progress from 0 to 1 mapped through the ease; back and elastic eases leave that range on the way.
float EaseValue(Ease ease, float t);

template <>
struct EnumTraits<Ease> {
    static std::span<const EnumEntry<Ease>> Entries();
};

}  // namespace engine
