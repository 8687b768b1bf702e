/*
 * Puts together, for tests, an app with the word game's services on top of the economy's, and
 * loads screen templates from the source tree into it. The constructor fills everything that a
 * screen may look up, so MakeScreen comes after it and hangs its result under the canvas built
 * there. Level starts and played sounds don't run for real: they end up in the `started` and
 * `played` lists, where a test can read them in order.
 */
#pragma once

#include <fstream>
#include <map>
#include <regex>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "economy/progress/progress_rewards_manager.h"
#include "economy/skins/skins_manager.h"
#include "economy/skins/skins_progress_unlocker.h"
#include "economy/trophy/trophy_road_rewards_manager.h"
#include "economy/vip/vip_manager.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "framework/audio/sound_service.h"
#include "game/hints/game_balance.h"
#include "game/levels/level_catalogue.h"
#include "game/map/map_game.h"
#include "game/progress/game_progress_service.h"
#include "game/register_types.h"
#include "game/screens/screen_manager.h"
#include "tests/economy/economy_app.h"

namespace Glyphweave::Testing {

/// Remembers the ids of the effects played.
class RecordingSounds : public engine::Component, public Vexmoor::Audio::ISoundService {
public:
    std::vector<std::string> played;

    void Load() override {}
    bool IsLoaded() const override { return true; }
    std::string SaveId() const override { return "sound_manager"; }
    bool IsSoundToogle() const override { return true; }
    using ISoundService::Play;
    // Returns null for every sound, so code under test that keeps the returned source must cope
    // with null. The using-declaration above keeps the interface's other Play overloads callable
    // on this class, which this override would otherwise hide.
    engine::AudioSource* Play(const std::string& id, bool, float) override {
        played.push_back(id);
        return nullptr;
    }
    void Stop(const std::string&) override {}
    void SetSoundToogle(bool) override {}
};

/// The economy's services, the word game's progress and a catalogue of plain levels, a screen
/// manager, and one shipped screen on a 1080×1920 canvas.
struct ViewsApp : Vexmoor::Testing::EconomyApp {
    LevelCatalogue catalogue;
    std::vector<std::int32_t> started;
    GameProgressService* progress = nullptr;
    RecordingSounds* sounds = nullptr;
    Vexmoor::Words::ScreenManager* screens = nullptr;
    engine::Object* canvas = nullptr;
    // As the last member it is destroyed first, while the catalogue, the list of starts and the
    // base's app still exist.
    base::Lifetime owner;

    // The game's types are registered before any of its components is made, and the sound recorder
    // is bound before a screen can ask for a sound service. The canvas comes last and MakeScreen
    // depends on it.
    ViewsApp(const std::map<std::string, std::string>& configs, int levels) : EconomyApp(configs) {
        Vexmoor::Words::RegisterWordGameTypes(t.app->Types());
        engine::Object::Create("Balance")->AddComponent<GameBalance>();
        progress = Start<GameProgressService>("Progress");
        sounds = engine::Object::Create("Sounds")->AddComponent<RecordingSounds>();
        Vexmoor::ServiceLocator::Bind<Vexmoor::Audio::ISoundService>(sounds);
        MakeCatalogue(levels);
        canvas = engine::Object::Create("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
    }

    // Builds one pack with one category of numbered files: 3 gives levels/1.json to levels/3.json,
    // and 0 leaves the category empty. The file reader ignores the path, so all levels share the
    // same content and differ by number alone.
    void MakeCatalogue(int levels) {
        CategoryInfo category;
        category.displayName = "All";
        for (int i = 1; i <= levels; ++i) category.levelFiles.push_back("levels/" + std::to_string(i) + ".json");
        PackInfo pack;
        pack.categoryInfos.push_back(std::move(category));
        catalogue = LevelCatalogue({std::move(pack)});
        LevelFiles files;
        files.exists = [](const std::string&) { return true; };
        files.read = [](const std::string&) -> std::optional<std::string> {
            return R"({"id": "x", "type": 1, "letters": "TAC", "words": [{"word": "CAT"}]})";
        };
        catalogue.CreateCategoryLevelDatas(files);
        MapGame& game = MapGame::Current();
        // These hooks capture this, so the fixture has to stay where it was built, and the hooks
        // must not be called once it is gone.
        game.GetGameLevelsCount = [this] { return catalogue.GetGameLevelsCount(); };
        game.GetLevelData = [this](std::int32_t number) { return catalogue.GetLevelData(number); };
        game.StartLevel = [this](std::int32_t number) {
            // Records the number and reports success without opening a level.
            started.push_back(number);
            return true;
        };
    }

    /// The shipped template of a screen, made under the canvas; the screen manager knows it and a
    /// "main" and a "game" screen.
    engine::Object* MakeScreen(const std::string& address) {
        std::ifstream file(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/" + address + ".json");
        std::stringstream text;
        text << file.rdbuf();
        t.files.Put("assets/" + address + ".json", text.str());
        StandInArt(text.str());
        engine::Object* root = engine::Object::Create("Screens", canvas);
        // With the anchors on the parent's corners and no size of its own, the root covers the
        // whole canvas.
        root->Rect()->SetAnchors({0, 0}, {1, 1});
        root->Rect()->SetSizeDelta({0, 0});
        screens = root->AddComponent<Vexmoor::Words::ScreenManager>();
        for (const char* id : {"main", "game"}) {
            auto* screen = engine::Object::Create(id, root)->AddComponent<Vexmoor::Words::Screen>();
            screen->id = id;
            screens->screens.emplace_back(screen);
        }
        engine::Object* made = engine::Assets::Current().Instantiate(address, root);
        // When the template can't be made, the manager keeps just the two plain screens and the
        // caller gets null.
        if (made != nullptr) screens->screens.emplace_back(made->GetComponent<Vexmoor::Words::Screen>());
        return made;
    }

    /// Empty pictures and typefaces under the addresses the template names: the test has no art.
    static void StandInArt(const std::string& json) {
        // The raw string has its own delimiter because the pattern contains a parenthesis followed
        // by a quote, which would end a plain one. A match needs exactly one space after the colon
        // and a non-empty address: "font": "a/b" yields font and a/b.
        static const std::regex reference(R"re("(sprite|font)": "([^"]+)")re");
        for (std::sregex_iterator it(json.begin(), json.end(), reference), end; it != end; ++it) {
            const std::string address = (*it)[2];
            if ((*it)[1] == "sprite") {
                auto sprite = std::make_shared<engine::Sprite>();
                sprite->address = address;
                engine::Assets::Current().Add(address, sprite);
            } else {
                auto font = std::make_shared<engine::Font>();
                font->address = address;
                engine::Assets::Current().Add(address, font);
            }
        }
    }

    void Complete(std::int32_t levels) { progress->SetLastCompletedLevelNumber(levels); }
    void Set(Vexmoor::CURRENCY currency, int value) {
        wallet->SetCurrencyBalance(currency, value, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
    }

    /// Taps the middle of an object's rectangle as a finger would.
    void TapOn(const engine::Object& object) {
        const auto corners = object.Rect()->WorldCorners();
        // Two opposite corners average to the centre. World y grows upwards and tap y downwards,
        // hence the subtraction: on a 1920-pixel-high screen a centre at y 480 is tapped at 1440.
        const base::Vec2 middle = (corners[0] + corners[2]) * 0.5f;
        t.Tap({middle.x, static_cast<float>(t.renderer.height) - middle.y});
    }
};

/// The error lines of a log, to show that a template's references all resolve.
inline std::vector<std::string> Errors(const test::CapturedLog& log) { return log.Lines(base::LogLevel::Error); }

}  // namespace Glyphweave::Testing
