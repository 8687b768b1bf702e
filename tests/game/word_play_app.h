#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/register_types.h"
#include "economy/register_types.h"
#include "economy/skins/skins_manager.h"
#include "engine/ui/canvas.h"
#include "framework/audio/sound_service.h"
#include "framework/contracts/currency_manager.h"
#include "framework/register_types.h"
#include "game/hints/game_balance.h"
#include "game/levels/level_data.h"
#include "game/progress/game_progress_service.h"
#include "game/progress/level_save_data.h"
#include "game/register_types.h"
#include "tests/support/test_app.h"
#include "ui/register_types.h"

namespace Glyphweave::Testing {

using Vexmoor::CURRENCY;
using Vexmoor::PLACE;
using Vexmoor::REASON;

/// A wallet that keeps balances and every change it was asked for.
class FakeWallet : public Vexmoor::Service, public Vexmoor::Currency::ICurrencyManager {
public:
    struct Change {
        CURRENCY currency;
        std::int32_t value;
        REASON reason;
        PLACE placement;
    };
    std::map<CURRENCY, std::int32_t> balances;
    std::vector<Change> added;

    void AddCurrency(std::optional<CURRENCY> currency, std::int32_t value, REASON reason, const std::string&,
                     PLACE placement) override {
        if (!currency) return;
        const std::int32_t previous = balances[*currency];
        balances[*currency] += value;
        added.push_back({*currency, value, reason, placement});
        BalanceChanged.Raise(currency, balances[*currency]);
        BalanceIncreased.Raise(currency, value, previous);
    }
    std::int32_t GetCurrency(std::optional<CURRENCY> currency) override {
        return currency ? balances[*currency] : -1;
    }
    bool RemoveCurrency(std::optional<CURRENCY>, std::int32_t, REASON, const std::string&, PLACE) override {
        return false;
    }
    void SetCurrencyBalance(std::optional<CURRENCY> currency, std::int32_t value, REASON, const std::string&,
                            PLACE) override {
        if (currency) balances[*currency] = value;
    }
    std::optional<std::string> GetCurrencyBonusPrefix(std::optional<CURRENCY>) override { return std::nullopt; }
    std::string GetCurrencyIconAddress(std::optional<CURRENCY>, bool) override { return ""; }
    engine::Object* GetCurrencyIconTemplate(std::optional<CURRENCY>, bool) override { return nullptr; }
    void AddBalanceChangeObserver(std::optional<CURRENCY>, const base::Lifetime&, Observer) override {}
    void RemoveBalanceChangeObserver(std::optional<CURRENCY>, const base::Lifetime&) override {}
    bool IsLoaded() const override { return true; }
    void Load() override {}

    std::int32_t CoinsAdded() const {
        std::int32_t sum = 0;
        for (const Change& c : added) sum += c.currency == CURRENCY::Coins ? c.value : 0;
        return sum;
    }

    static void Describe(engine::TypeBuilder<FakeWallet>& b) {
        b.Base<Vexmoor::Service>();
        b.Attribute(Vexmoor::BindAs<Vexmoor::Currency::ICurrencyManager>());
    }
};

/// Keeps the ids of the sounds it is asked to play.
class FakeSound : public Vexmoor::Service, public Vexmoor::Audio::ISoundService {
public:
    std::vector<std::string> played;

    std::string SaveId() const override { return "sound_manager"; }
    bool IsSoundToogle() const override { return true; }
    engine::AudioSource* Play(const std::string& id, bool, float) override {
        played.push_back(id);
        return nullptr;
    }
    void Stop(const std::string&) override {}
    void SetSoundToogle(bool) override {}
    bool IsLoaded() const override { return true; }
    void Load() override {}

    static void Describe(engine::TypeBuilder<FakeSound>& b) {
        b.Base<Vexmoor::Service>();
        b.Attribute(Vexmoor::BindAs<Vexmoor::Audio::ISoundService>());
    }
};

/// A headless game screen of 1080 × 1920 pixels whose canvas units are pixels, with the shipped
/// templates, a fake wallet and a fake sound service.
struct WordPlayApp {
    test::TestApp t;
    engine::Object* canvas = nullptr;
    FakeWallet* wallet = nullptr;
    FakeSound* sound = nullptr;

    /// A renderer given here takes the frames in place of the recording one.
    explicit WordPlayApp(platform::IRenderer* renderer = nullptr) {
        t.app.reset();
        if (renderer != nullptr) t.platform.renderer = renderer;
        t.app = std::make_unique<engine::Application>(t.platform);
        engine::RegisterEngineTypes(t.app->Types());
        Vexmoor::RegisterFrameworkTypes(t.app->Types());
        Vexmoor::UI::RegisterScreensTypes(t.app->Types());
        Vexmoor::Currency::RegisterEconomyTypes(t.app->Types());
        Vexmoor::Words::RegisterWordGameTypes(t.app->Types());
        engine::InstallEngineSystems(*t.app, {t.files.AssetPath(), GLYPHWEAVE_BUILD_ASSETS, GLYPHWEAVE_SOURCE_ASSETS});
        wallet = engine::Object::Create("Wallet", nullptr, false)->AddComponent<FakeWallet>();
        sound = engine::Object::Create("Sound", nullptr, false)->AddComponent<FakeSound>();
        canvas = engine::Object::Create("Canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        canvas->AddComponent<engine::Canvas>();
        t.Step();
    }

    /// Warnings and errors logged so far, but the fake device's lack of glyphs: the shipped
    /// templates and the game read cleanly.
    std::vector<std::string> Problems() const {
        std::vector<std::string> lines = t.log.Lines(base::LogLevel::Warning);
        std::erase_if(lines, [](const std::string& line) { return line.find("no font rasteriser") != std::string::npos; });
        return lines;
    }

    /// The progress service, loaded with no save document, at that many completed levels.
    GameProgressService& Progress(std::int32_t lastCompleted) {
        engine::Object::Create("Balance", nullptr, false)->AddComponent<GameBalance>();
        auto* progress = engine::Object::Create("Progress", nullptr, false)->AddComponent<GameProgressService>();
        t.Step();
        // It loads without a save service, which it reports: not what these tests look at.
        t.log.Clear();
        progress->SetLastCompletedLevelNumber(lastCompleted);
        return *progress;
    }

    /// The skins service over a look of two skins that colour the letters: "plain" first, then
    /// "night" with light letters.
    void Skins() {
        t.files.Put("assets/ServiceConfigs/SkinsManager.json", R"({"themesEnabled": true, "_groups": [{
            "Ids": [{"id": "WeelLetterNormal", "skinType": "Color"}, {"id": "WeelLeterActive", "skinType": "Color"},
                    {"id": "GridCellLeterHint", "skinType": "Color"}, {"id": "GridCellLeterFound", "skinType": "Color"},
                    {"id": "Cell", "skinType": "Color"}, {"id": "CellFound", "skinType": "Color"},
                    {"id": "Accent", "skinType": "Color"}, {"id": "Wheel", "skinType": "Image"}],
            "Skins": [
              {"name": "plain", "isLocked": false, "themeItems": [{"color": "#101010ff"}, {"color": "#202020ff"},
                {"color": "#303030ff"}, {"color": "#404040ff"}, {"color": "#ffffffff"}, {"color": "#808080ff"},
                {"color": "#909090ff"}, {"ResourcePath": "art/skins/dawn/wheel"}]},
              {"name": "night", "isLocked": false, "themeItems": [{"color": "#f0f0f0ff"}, {"color": "#e0e0e0ff"},
                {"color": "#d0d0d0ff"}, {"color": "#c0c0c0ff"}, {"color": "#000000ff"}, {"color": "#202020ff"},
                {"color": "#303030ff"}, {"ResourcePath": "art/skins/dawn/wheel"}]}]}]})");
        engine::Object::Create("Skins", nullptr, false)->AddComponent<Vexmoor::Skins::SkinsManager>();
        t.Step();
        // It loads without remote values, which it reports: not what these tests look at.
        t.log.Clear();
    }

    /// A copy of a shipped template under the canvas, anchored at its centre.
    template <typename T>
    T* Make(const std::string& address) {
        engine::Object* made = engine::Assets::Current().Instantiate(address, canvas);
        return made != nullptr ? made->GetComponent<T>() : nullptr;
    }

    /// Pixels from the top left of the screen for a point in a rectangle's local units.
    base::Vec2 ScreenOf(const engine::Component& in, base::Vec2 local) const {
        const base::Vec2 world = in.GetTransform().TransformPoint(local);
        return {world.x, static_cast<float>(t.renderer.height) - world.y};
    }
    void Press(base::Vec2 at, int finger = 0) { Send(platform::PointerEvent::Phase::Down, at, finger); }
    void Move(base::Vec2 at, int finger = 0) { Send(platform::PointerEvent::Phase::Move, at, finger); }
    void Release(base::Vec2 at, int finger = 0) { Send(platform::PointerEvent::Phase::Up, at, finger); }

private:
    void Send(platform::PointerEvent::Phase phase, base::Vec2 at, int finger) {
        t.input.queued.push_back(platform::PointerEvent{phase, finger, at});
        t.Step();
    }
};

/// A level read from its text, started with a fresh record.
inline ActiveLevel MakeLevel(const std::string& text) {
    ActiveLevel level;
    level.levelData = std::make_shared<LevelData>(text);
    level.levelSaveData = std::make_shared<LevelSaveData>(*level.levelData);
    return level;
}

}  // namespace Glyphweave::Testing
