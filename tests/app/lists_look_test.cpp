#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "framework/services/service_locator.h"
#include "game/lists/text_lists.h"
#include "tests/app/shipped_game.h"
#include "ui/buttons/custom_button.h"
#include "ui/pages/pages_scroll_list.h"
#include "ui/screens/screen_service.h"

namespace {

using platform::PointerEvent;

engine::Object* GameCanvas() {
    for (const engine::Scene* scene : engine::World::Current().LoadedScenes()) {
        if (engine::Object* canvas = scene->FindRoot("GameCanvas")) return canvas;
    }
    return nullptr;
}

/// A finger that goes down, moves in even steps and lifts, in pixels from the top left.
void Swipe(test::ShippedGame& game, base::Vec2 from, base::Vec2 to, int steps = 8) {
    game.input.queued.push_back(PointerEvent{PointerEvent::Phase::Down, 0, from});
    game.Step(1);
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        game.input.queued.push_back(PointerEvent{PointerEvent::Phase::Move, 0, from + (to - from) * f});
        game.Step(1);
    }
    game.input.queued.push_back(PointerEvent{PointerEvent::Phase::Up, 0, to});
    game.Step(1);
}

void Tap(test::ShippedGame& game, base::Vec2 at) { Swipe(game, at, at, 1); }

/// The shipped game with the interface kit's lists, pages, screens and buttons laid over its
/// scene, driven by pointer events. The pictures are kept for people to look at.
TEST(ListsLook, PagesListsScreensAndButtonsDrawAndAnswerThePointer) {
    test::CapturedLog log;
    test::NewPlayer player;
    test::ShippedGame& game = player.game;
    ASSERT_TRUE(game.host);
    engine::Object* canvas = GameCanvas();
    ASSERT_NE(canvas, nullptr);

    // A paged list: a swipe to the left of more than a sixth of a page moves on by one.
    engine::Object* tips = engine::Assets::Current().Instantiate("Widgets/TipsPages", canvas);
    ASSERT_NE(tips, nullptr);
    game.Step(30);
    auto* pages = tips->GetComponentInChildren<Vexmoor::UI::PagesScrollList>();
    ASSERT_TRUE(pages && pages->IsInited());
    game.Shoot("pages_first.png");
    Swipe(game, {420, 600}, {300, 610});
    game.Pass(1);
    ASSERT_NE(pages->FocusedPage(), nullptr);
    EXPECT_EQ(pages->FocusedPage()->UniqueID(), "tips_hints");
    game.Shoot("pages_second.png");
    engine::Object::Destroy(tips);

    // A recyclable list of 10,000 rows, flung far down.
    engine::Object* rows = engine::Assets::Current().Instantiate("Widgets/RecyclableList", canvas);
    ASSERT_NE(rows, nullptr);
    auto* recyclable = rows->GetComponentInChildren<Vexmoor::Words::RecyclableTextList>();
    game.Step(2);
    std::vector<Vexmoor::Words::TextRow> many;
    for (int i = 1; i <= 10000; ++i) many.push_back({"Row " + std::to_string(i), ""});
    recyclable->SetRows(std::move(many));
    Swipe(game, {270, 800}, {270, 200}, 4);
    game.Pass(2);
    const auto& list = *recyclable->Handler();
    EXPECT_GT(list.topItemIndex, 20);
    EXPECT_LE(list.ShownViewCount(), 12);
    game.Shoot("recyclable_flung.png");
    engine::Object::Destroy(rows);

    // The expandable help list: a tap on the second row grows it to show its details.
    engine::Object* help = engine::Assets::Current().Instantiate("Widgets/HelpList", canvas);
    ASSERT_NE(help, nullptr);
    game.Step(2);
    Tap(game, {270, 330});
    game.Pass(1);
    auto* expandable = help->GetComponentInChildren<Vexmoor::Words::ExpandableTextList>()->Handler();
    EXPECT_GE(expandable->expandedItemIndex, 0);
    game.Shoot("help_expanded.png");
    engine::Object::Destroy(help);

    // The screen service: the help screen, then the tips screen by its button, then back.
    auto* screens = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IScreenService>();
    ASSERT_NE(screens, nullptr);
    screens->ShowScreenAsync(Vexmoor::SCREEN::main);
    game.Pass(1);
    game.Shoot("screen_main.png");
    Tap(game, {270, 885});
    game.Pass(1);
    game.Shoot("screen_level.png");
    auto* service = dynamic_cast<Vexmoor::UI::ScreenService*>(screens);
    ASSERT_NE(service, nullptr);
    ASSERT_NE(service->Current(), nullptr);
    EXPECT_EQ(service->Current()->GetObject().Name(), "level");
    Tap(game, {270, 885});
    game.Pass(1);
    EXPECT_EQ(service->Current()->GetObject().Name(), "main");
    service->Current()->GetObject().SetActive(false);

    // The custom buttons: the toggle turned off by a tap, the badge counting hints, a price.
    engine::Object* buttons = engine::Assets::Current().Instantiate("Widgets/CustomButtons", canvas);
    ASSERT_NE(buttons, nullptr);
    game.Step(2);
    using namespace Vexmoor::UI::CustomButton;
    buttons->Find("Hint")->GetComponent<CustomIndicatorButton>()->Indicator()->SetCount(3);
    buttons->Find("Hint")->GetComponent<CustomIndicatorButton>()->Indicator()->SetState(IndicatorState::Active);
    buttons->Find("Buy")->GetComponent<ExtendedCustomButton>()->SetLabelValue("Coins", "250");
    game.Step(1);
    EXPECT_EQ(buttons->Find("Hint/Badge/Count")->GetComponent<engine::Text>()->GetText(), "3");
    EXPECT_EQ(buttons->Find("Buy/Coins/Value")->GetComponent<engine::Text>()->GetText(), "250");
    game.Shoot("custom_buttons_on.png");
    Tap(game, {160, 400});
    game.Pass(0.5);
    EXPECT_FALSE(buttons->Find("Sound")->GetComponent<CustomToggle>()->IsOn());
    game.Shoot("custom_buttons_off.png");

    EXPECT_EQ(log.Lines(base::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
