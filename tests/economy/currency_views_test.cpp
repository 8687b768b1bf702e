/*
 * Runs the currency widgets against a real wallet and stepped frames. The count text is driven by
 * wallet changes and read back from its Text component. Flying icons are observed by counting the
 * children of their container, frame by frame. ViewsApp writes the templates into the test's files
 * and instantiates them before a test body begins.
 */
#include <gtest/gtest.h>

#include "economy/views/currency_count_text.h"
#include "economy/views/currency_fly.h"
#include "engine/assets/assets.h"
#include "engine/ui/text.h"
#include "tests/economy/economy_app.h"

namespace Vexmoor::Testing {

using Currency::CurrencyCountText;
using Currency::CurrencyFly;
using Currency::CurrencyReward;

struct ViewsApp : EconomyApp {
    ViewsApp()
        : EconomyApp(std::map<std::string, std::string>{{"CurrencyService", R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 1},
                          {"UniqueID": "Coins", "DefaultValue": 40}, {"UniqueID": "Sun", "DefaultValue": 0}]})"}}) {
        t.files.Put("assets/Currency/Coins.json", R"({"name": "coin", "components": [{"type": "Image"}]})");
        t.files.Put("assets/Fx/Flyer.json", R"({"name": "flyer"})");
        t.files.Put("assets/Test/fly.json", R"({"children": [
            {"name": "Flyers"}, {"name": "End", "rect": {"anchoredPosition": [300, 900]}},
            {"name": "Sum", "children": [{"name": "Icon"}, {"name": "Count", "components": [{"type": "Text"}, {"type": "UniversalText"}]}]}],
          "components": [{"type": "CurrencyFly", "_currencyFlyTemplate": "Fx/Flyer", "_currencyFlyContainer": "Flyers",
            "_rewardSum": "Sum", "_rewardSumIconContainer": "Sum/Icon", "_rewardSumCountText": "Sum/Count",
            "_rewardFlyEndPoint": "End"}]})");
        // The template names its component types and the flyer by text, so it relies on the types
        // registered by the base constructor and on the files written above.
        root = engine::Assets::Current().Instantiate("Test/fly");
        fly = root->GetComponent<CurrencyFly>();
        t.Step();
    }
    std::size_t Flying() { return root->Find("Flyers")->ChildCount(); }
    engine::Object* root;
    CurrencyFly* fly;
};

TEST(CurrencyViews, ACountTextFollowsItsCurrencyOnlyWhileEnabled) {
    ViewsApp a;
    auto* holder = engine::Object::Create("Coins");
    // Kept inactive while its parts are added, so that the count text is first enabled with its
    // Text already beside it.
    holder->SetActive(false);
    holder->AddComponent<engine::Text>();
    holder->AddComponent<CurrencyCountText>();
    holder->SetActive(true);
    auto text = [&] { return holder->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(text(), "40");
    a.wallet->AddCurrency(CURRENCY::Coins, 1234, REASON::Cheat, "", PLACE::Game);
    EXPECT_EQ(text(), "1274");
    holder->SetActive(false);
    a.wallet->AddCurrency(CURRENCY::Coins, 6, REASON::Cheat, "", PLACE::Game);
    EXPECT_EQ(text(), "1274");
    holder->SetActive(true);  // every enabling reads the balance again
    EXPECT_EQ(text(), "1280");
    holder->GetComponent<CurrencyCountText>()->currency = CURRENCY::Hint;  // not in this wallet
    holder->GetComponent<CurrencyCountText>()->Refresh();
    EXPECT_EQ(text(), "-1");
}

TEST(CurrencyViews, ARewardBurstFliesAtMost32IconsAndShowsTheFullCount) {
    ViewsApp a;
    EXPECT_FALSE(a.root->Find("Sum")->ActiveSelf());
    a.fly->FlyReward(CurrencyReward("Coins", 100), {0, 0, 0}, {1, 1, 1}, {200, 400, 0}, 1.5f);
    std::size_t most = 0;
    // The sum's appearance ends the wait. The bound of 400 frames, nearly 7 seconds, makes a burst
    // that never finishes fail the checks below instead of hanging the test.
    for (int frame = 0; frame < 400 && !a.root->Find("Sum")->ActiveSelf(); ++frame) {
        a.t.Step();
        // Icons leave the container again, so the peak is kept rather than the last count.
        most = std::max(most, a.Flying());
    }
    EXPECT_EQ(most, 32u);
    EXPECT_TRUE(a.root->Find("Sum")->ActiveSelf());
    EXPECT_EQ(a.root->Find("Sum/Count")->GetComponent<engine::Text>()->GetText(), "+100");
    EXPECT_EQ(a.root->Find("Sum/Icon")->ChildCount(), 1u);
    a.Pass(1);
    EXPECT_EQ(a.Flying(), 0u);  // every icon went on and was removed

    // A stream of three hops, 0.1 s apart once their icons are in; none for a count of 0.
    a.fly->FlyCurrency(CURRENCY::Coins, 0, {0, 0, 0}, {10, 10, 0}, 0.5f);
    a.t.Step(2);
    EXPECT_EQ(a.Flying(), 0u);
    a.fly->FlyCurrency(CURRENCY::Coins, 3, {0, 0, 0}, {10, 10, 0}, 0.5f);
    // Four frames are about 0.07 s, less than one 0.1 s gap, so all three flyers exist before the
    // second is due to leave.
    a.t.Step(4);
    EXPECT_EQ(a.Flying(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(a.root->Find("Flyers")->Child(i)->ChildCount(), 1u);  // each has its icon
    // The last hop starts two gaps in: 0.5 s of flight, 0.2 s of waiting and 0.1 s to spare make
    // 0.8 s, or 48 frames.
    a.Pass(0.5 + 0.2 + 0.1);
    EXPECT_EQ(a.Flying(), 0u);
}

}  // namespace Vexmoor::Testing
