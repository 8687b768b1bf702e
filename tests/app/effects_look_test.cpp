#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.h"
#include "tests/app/shipped_game.h"
#include "ui/effects/base_fly_ui_element_effect.h"
#include "ui/effects/fly_ui_element_linear_effect.h"

namespace {

/// The shipped coin and star bursts over the home screen of a new player, each caught in flight:
/// the pictures are kept for people to look at; the elements leave the start, and the target takes
/// every one of them.
TEST(EffectsLook, TheCoinAndStarBurstsFlyOverTheHomeScreen) {
    test::NewPlayer player;
    auto& game = player.game;
    ASSERT_TRUE(game.host);
    game.Pass(4);

    struct Case {
        const char* address;
        const char* shot;
        int count;
    };
    for (const Case& c : {Case{"Effects/CoinBurst", "effect_coin_burst.png", 12},
                          Case{"Effects/StarBurst", "effect_star_burst.png", 9}}) {
        SCOPED_TRACE(c.address);
        engine::Object* burst = engine::Assets::Current().Instantiate(c.address);
        ASSERT_NE(burst, nullptr);
        engine::Object* effectObject = burst->Find("Effect");
        ASSERT_NE(effectObject, nullptr);
        int landed = 0;
        base::Lifetime owner;
        if (auto* newer = effectObject->GetComponent<Vexmoor::Effects::FlyUIElements::BaseFlyUIElementEffect>()) {
            newer->AddOnElementFlyComplete(owner, [&landed](int, int) { ++landed; });
            newer->StartFly(c.count, false);
        } else {
            auto* older = effectObject->GetComponent<Vexmoor::Effects::FlyUIElements::FlyUIElementLinearEffect>();
            ASSERT_NE(older, nullptr);
            older->AddOnElementFlyComplete(owner, [&landed](int, int) { ++landed; });
            older->StartFly(c.count, false);
        }
        game.Pass(0.95);
        game.Shoot(c.shot);
        game.Pass(2);
        EXPECT_EQ(landed, c.count);
        engine::Object::Destroy(burst);
        game.Step(2);
    }
}

}  // namespace
