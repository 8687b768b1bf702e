#include "framework/utils/list_extensions.h"

#include "engine/core/application.h"

namespace Vexmoor {
namespace {

/// The shuffle's generator, made on first use from the device's seed and the wall clock.
struct ShuffleGenerator {
    base::Random rng{engine::Application::Current().Platform().clock
                         ? engine::Application::Current().Platform().clock->RandomSeed() ^
                               static_cast<std::uint64_t>(engine::Application::Current().Platform().clock->WallClockMillis())
                         : 1};
};

}  // namespace

base::Random& ListExtensions::Generator() { return engine::Application::Current().State<ShuffleGenerator>().rng; }

}  // namespace Vexmoor
