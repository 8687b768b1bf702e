/*
 * Draws the game's random numbers from one generator kept in the application's state, so all
 * callers advance the same sequence.
 */
#include "engine/core/random.h"

#include "engine/core/application.h"

namespace engine {
namespace {

struct RandomState {
    // Without a platform clock the seed is 1, which makes such runs repeat the same numbers.
    base::Random generator{Application::Current().Platform().clock ? Application::Current().Platform().clock->RandomSeed()
                                                                    : 1};
};

}  // namespace

base::Random& Random::Generator() { return Application::Current().State<RandomState>().generator; }
float Random::Value() { return Generator().Float(0, 1); }
float Random::Range(float min, float max) { return Generator().Float(min, max); }
std::int32_t Random::Range(std::int32_t min, std::int32_t maxExclusive) { return Generator().Int(min, maxExclusive); }

}  // namespace engine
