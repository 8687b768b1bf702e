#include "tools/playtest/playtest.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <sstream>

#include "base/text.h"
#include "desktop/sdl_window.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"
#include "game/levels/level_data.h"
#include "game/play/game_manager.h"
#include "game/progress/game_progress_service.h"
#include "game/progress/level_save_data.h"
#include "game/screens/screen_manager.h"
#include "game/wheel/letter_wheel.h"
#include "ui/popups/popup.h"
#include "ui/popups/popups_manager.h"
#include "ui/tutorial/tutorial_binder.h"

namespace playtest {
namespace {

constexpr double kFrame = 1.0 / 60.0;
/// The monkey's seed when none is given.
constexpr std::uint64_t kDefaultSeed = 20270101;

/// Every live object of the loaded scenes and of the one kept across loads, depth first.
template <typename F>
void ForEachObject(F&& visit) {
    engine::World& world = engine::World::Current();
    std::vector<engine::Scene*> scenes = world.LoadedScenes();
    scenes.push_back(&world.PersistentScene());
    auto walk = [&](auto& self, engine::Object& o) -> void {
        if (o.IsDestroyed()) return;
        visit(o);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i));
    };
    for (engine::Scene* scene : scenes) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) walk(walk, *scene->Root(i));
    }
}

/// Where a player would touch an object: the centre of its rectangle, in pixels from the bottom left.
std::optional<base::Vec2> TouchPoint(const engine::Object& object) {
    const engine::RectTransform* rect = object.Rect();
    if (rect == nullptr || !object.ActiveInHierarchy()) return std::nullopt;
    const base::Vec2 centre = rect->TransformPoint(rect->Rect().Center());
    const auto& app = engine::Application::Current();
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(app.ScreenWidth()) ||
        centre.y > static_cast<float>(app.ScreenHeight())) {
        return std::nullopt;
    }
    return centre;
}

/// The object that a touch at that point reaches: the topmost graphic, or nothing.
engine::Object* TopmostAt(base::Vec2 point) {
    engine::UiSystem* ui = engine::UiSystem::Find();
    return ui ? ui->Raycast(point).object : nullptr;
}

bool Reaches(const engine::Object& target, const engine::Object* hit) {
    return hit != nullptr && (hit == &target || hit->IsDescendantOf(target));
}

Glyphweave::LetterWheel* ShownWheel() {
    Glyphweave::LetterWheel* found = nullptr;
    ForEachObject([&](engine::Object& o) {
        if (found != nullptr || !o.ActiveInHierarchy()) return;
        if (auto* wheel = o.GetComponent<Glyphweave::LetterWheel>()) found = wheel;
    });
    return found;
}

// The player looks from the first frame on, while the game scene that holds the word game's
// singletons may not be loaded yet: every look asks for them without a warning.
std::string ScreenId() {
    auto* screens = Vexmoor::Words::ScreenManager::InstanceIfAny();
    return screens != nullptr ? screens->CurrentScreenId() : "";
}

/// The popup in front, or none.
Vexmoor::UI::Popup* FrontPopup() {
    Vexmoor::UI::Popup* front = nullptr;
    ForEachObject([&](engine::Object& o) {
        if (!o.ActiveInHierarchy()) return;
        if (auto* popup = o.GetComponent<Vexmoor::UI::Popup>(); popup != nullptr && popup->IsShowing()) front = popup;
    });
    return front;
}

/// The button that closes a stand-in of an outside service lying over the game (a simulated
/// advert, offer wall or review sheet, or the store's purchase sheet, which is cancelled), or none
/// when no stand-in is up.
engine::Object* StandInCloser() {
    engine::Object* found = nullptr;
    ForEachObject([&](engine::Object& o) {
        if (found != nullptr || (o.Name() != "Close" && o.Name() != "NotNow" && o.Name() != "Cancel") || !TouchPoint(o)) {
            return;
        }
        const engine::Object* root = &o;
        while (root->Parent() != nullptr) root = root->Parent();
        if (root->Name().starts_with("Simulated") || root->Name() == "PurchaseSheet") found = &o;
    });
    return found;
}

/// Whether the cover shown while a forget-me erases the player's data is up.
bool ForgettingShown() {
    bool shown = false;
    ForEachObject([&](engine::Object& o) {
        if (!shown && o.Name() == "Forgetting" && o.ActiveInHierarchy()) shown = true;
    });
    return shown;
}

/// The object that the tutorial's step asks the player to tap, or none: a step taught by spelling
/// is followed by playing on.
engine::Object* TutorialTapTarget() {
    engine::Object* target = nullptr;
    ForEachObject([&](engine::Object& o) {
        if (target != nullptr || !o.ActiveInHierarchy()) return;
        const auto* binder = o.GetComponent<Vexmoor::Tutorial::TutorialBinder>();
        if (binder != nullptr && binder->IsArmed() && binder->CurrentSnapData().PointerClickTrigger) target = &o;
    });
    return target;
}

/// The buttons that a touch would press now: shown, listening, and on top where they are touched.
/// A button held still by the tutorial hears no touch.
std::vector<engine::Object*> ClickableButtons() {
    std::vector<engine::Object*> found;
    ForEachObject([&](engine::Object& o) {
        if (!o.ActiveInHierarchy()) return;
        auto* button = o.GetComponent<engine::Button>();
        if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
        const auto at = TouchPoint(o);
        if (at && Reaches(o, TopmostAt(*at))) found.push_back(&o);
    });
    return found;
}

/// Each balance of the loaded wallet by currency name; none before the wallet has loaded (start-up
/// waits for the player's consent). A currency that no entry configures reads as -1.
std::vector<std::pair<std::string, std::int32_t>> Balances() {
    std::vector<std::pair<std::string, std::int32_t>> balances;
    auto* wallet = Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>(true);
    if (wallet == nullptr || !wallet->IsLoaded()) return balances;
    for (const auto& entry : engine::EnumTraits<Vexmoor::CURRENCY>::Entries()) {
        if (entry.value == Vexmoor::CURRENCY::Project) continue;  // marks where the game's own begin
        balances.emplace_back(std::string(entry.name), wallet->GetCurrency(entry.value));
    }
    return balances;
}

/// Where the finger goes to spell a word on the wheel, or why it cannot.
std::optional<std::vector<base::Vec2>> WordPath(Glyphweave::LetterWheel& wheel, const std::string& word,
                                               std::string& why) {
    const std::u32string letters = base::DecodeUtf8(base::ToLower(word));
    std::vector<const Glyphweave::LetterUI*> used;
    std::vector<base::Vec2> path;
    for (char32_t letter : letters) {
        const Glyphweave::LetterUI* chosen = nullptr;
        for (const auto& ref : wheel.LetterUIs()) {
            const Glyphweave::LetterUI* tile = ref.Get();
            if (tile == nullptr || std::find(used.begin(), used.end(), tile) != used.end()) continue;
            const std::u32string shown = base::DecodeUtf8(base::ToLower(tile->Letter()));
            if (shown.size() == 1 && shown[0] == letter) {
                chosen = tile;
                break;
            }
        }
        if (chosen == nullptr) {
            why = "the wheel has no letter for it";
            return std::nullopt;
        }
        const auto at = TouchPoint(chosen->GetObject());
        if (!at) {
            why = "a letter is off screen";
            return std::nullopt;
        }
        used.push_back(chosen);
        path.push_back(*at);
    }
    if (!path.empty() && !Reaches(wheel.GetObject(), TopmostAt(path.front()))) {
        why = "the wheel is covered";
        return std::nullopt;
    }
    return path;
}

/// The visible object of that name that a touch at its centre reaches, and that point; else why not.
std::optional<std::pair<engine::Object*, base::Vec2>> Touchable(const std::string& name, std::string& why) {
    std::string covered;
    std::optional<std::pair<engine::Object*, base::Vec2>> found;
    ForEachObject([&](engine::Object& o) {
        if (found || o.Name() != name) return;
        const auto at = TouchPoint(o);
        if (!at) return;
        engine::Object* hit = TopmostAt(*at);
        if (Reaches(o, hit)) {
            found.emplace(&o, *at);
        } else if (covered.empty()) {
            covered = hit ? hit->Path() : "nothing that takes a touch";
        }
    });
    if (!found) why = covered.empty() ? "no visible object of that name" : "covered by " + covered;
    return found;
}

/// The first word of the level in play that is not found yet, or empty.
std::string MissingWord() {
    auto* game = Glyphweave::GameManager::InstanceIfAny();
    Glyphweave::ActiveLevel* level = game != nullptr ? game->CurrentActiveLevel() : nullptr;
    if (level == nullptr) return {};
    for (const auto& word : level->levelData->Words()) {
        if (!level->levelSaveData->HasFoundWord(word.Word)) return word.Word;
    }
    return {};
}

}  // namespace

Playthrough::Playthrough(app::Options options_, app::Settings settings_, platform::IRenderer* renderer_)
    : options(std::move(options_)),
      settings(std::move(settings_)),
      renderer(renderer_),
      random(options.seed.value_or(kDefaultSeed)),
      beenOffline(options.offline) {
    if (options.dataDir.empty()) {
        char pattern[] = "/tmp/playtest-XXXXXX";
        if (const char* made = mkdtemp(pattern)) temporaryData = made;
        options.dataDir = temporaryData;
    }
    if (options.seed) clock.seed = *options.seed;
    if (options.width == 0) {
        options.width = 540;
        options.height = 960;
    }
    Start();
}

Playthrough::~Playthrough() {
    host.reset();
    if (!temporaryData.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryData, ignored);
    }
}

bool Playthrough::Start() {
    auto created = app::DesktopHost::Create(options, settings, true, &clock, &input, renderer);
    if (!created.host) {
        startError = created.error;
        alreadyRunning = created.alreadyRunning;
        return false;
    }
    host = std::move(created.host);
    Frames(1);
    return true;
}

void Playthrough::Frames(int count) {
    for (int i = 0; i < count && host && !Stopped(); ++i) {
        Step();
        if (host->App().QuitRequested()) return;
    }
}

void Playthrough::Step() {
    clock.Advance(kFrame);
    host->App().Frame();
    if (recording) {
        const engine::UiSystem* ui = engine::UiSystem::Find();
        recorded.push_back({host->App().LastFrameCost(), ui != nullptr ? ui->DrawCallCount() : 0});
    }
}

int Playthrough::StopSignal() { return desktop::SdlWindow::PendingQuitSignal(); }

bool Playthrough::Fail(const std::string& message) {
    std::fprintf(stderr, "playtest: %s\n", message.c_str());
    return false;
}

bool Playthrough::Wait(double seconds) {
    Frames(static_cast<int>(std::lround(seconds / kFrame)));
    // Transfers in flight may finish: up to 30 simulated seconds more, a frame at a time.
    for (int i = 0; i < 1800 && host && engine::Http::PendingCount() > 0; ++i) Frames(1);
    return true;
}

void Playthrough::Tap(base::Vec2 at) {
    const float height = static_cast<float>(host->App().ScreenHeight());
    const base::Vec2 fromTop{at.x, height - at.y};
    input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Down, 0, fromTop});
    Frames(2);
    input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Up, 0, fromTop});
    Frames(2);
}

void Playthrough::Key(platform::KeyEvent::Key key) {
    input.queued.push_back(platform::KeyEvent{key, true});
    Frames(1);
    input.queued.push_back(platform::KeyEvent{key, false});
    Frames(1);
}

bool Playthrough::Click(const std::string& name) {
    std::string why;
    const auto target = Touchable(name, why);
    if (!target) return Fail("click " + name + ": " + why);
    Tap(target->second);
    return true;
}

bool Playthrough::Monkey(int count) {
    const bool traced = std::getenv("GLYPHWEAVE_MONKEY_TRACE") != nullptr;
    for (int i = 0; i < count; ++i, ++monkeyInputs) {
        if (Stopped()) return Fail("monkey: stopped by a signal");
        if (!host || host->App().QuitRequested()) {
            host.reset();
            if (!Start()) return Fail("monkey: the game did not start again: " + startError);
        }
        const std::string what = MonkeyInput();
        // With GLYPHWEAVE_MONKEY_TRACE set, each input is named on the terminal, so that a run played
        // again shows what led up to its fault; the developer's log has them too.
        base::Log::Debug("monkey {}: {}", monkeyInputs, what);
        if (traced) std::fprintf(stderr, "monkey %lld: %s\n", static_cast<long long>(monkeyInputs), what.c_str());
        if (const std::string below = NegativeBalance(); !below.empty()) {
            return Fail("monkey: seed " + std::to_string(options.seed.value_or(kDefaultSeed)) + ", input " +
                        std::to_string(monkeyInputs) + " (" + what + "): a balance below zero: " + below);
        }
    }
    return true;
}

std::string Playthrough::MonkeyInput() {
    // Mostly what a player aims at: the buttons and the wheel; sometimes anything at all.
    const double roll = random.Double01();
    if (roll < 0.40) return MonkeyTap();
    if (roll < 0.56) return MonkeyWheelDrag();
    if (roll < 0.66) {
        const base::Vec2 at{random.Float(0, static_cast<float>(host->App().ScreenWidth())),
                            random.Float(0, static_cast<float>(host->App().ScreenHeight()))};
        Tap(at);
        return fmt::format("tap at {:.0f},{:.0f}", at.x, at.y);
    }
    if (roll < 0.71) return MonkeyDrag();
    if (roll < 0.79) {
        Key(platform::KeyEvent::Key::Back);
        return "back";
    }
    if (roll < 0.83) {
        const int frames = random.Int(1, 12);
        input.queued.push_back(platform::PauseEvent{true});
        Frames(frames);
        input.queued.push_back(platform::PauseEvent{false});
        Frames(1);
        return fmt::format("pause for {} frames", frames);
    }
    if (roll < 0.86) return MonkeyResize();
    if (roll < 0.90) return MonkeyClockJump();
    if (roll < 0.92) return MonkeyNetwork();
    const float seconds = random.Float(0.1f, 1.5f);
    Wait(seconds);
    return fmt::format("wait {:.1f} s", seconds);
}

std::string Playthrough::NegativeBalance() {
    if (!host) return {};
    for (const auto& [name, balance] : Balances()) {
        if (balance < 0) return name + " " + std::to_string(balance);
    }
    return {};
}

std::string Playthrough::MonkeyTap() {
    // Buttons in a random order, each looked at only until one is found that a touch reaches: a
    // look at every button on every input would cost more than the input.
    std::vector<engine::Object*> buttons;
    ForEachObject([&](engine::Object& o) {
        if (!o.ActiveInHierarchy()) return;
        const auto* button = o.GetComponent<engine::Button>();
        if (button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable()) buttons.push_back(&o);
    });
    random.Shuffle(std::span(buttons));
    for (engine::Object* button : buttons) {
        const auto at = TouchPoint(*button);
        if (!at || !Reaches(*button, TopmostAt(*at))) continue;
        const std::string path = button->Path();
        Tap(*at);
        return "tap " + path;
    }
    const base::Vec2 at{random.Float(0, static_cast<float>(host->App().ScreenWidth())),
                        random.Float(0, static_cast<float>(host->App().ScreenHeight()))};
    Tap(at);
    return fmt::format("tap at {:.0f},{:.0f}, no button being shown", at.x, at.y);
}

std::string Playthrough::MonkeyWheelDrag() {
    Glyphweave::LetterWheel* wheel = ShownWheel();
    if (wheel == nullptr) return MonkeyDrag();
    // Now and then a word that the board wants, so that levels end and what follows them is met.
    if (random.Chance(0.25)) {
        std::string why;
        if (const std::string word = MissingWord(); !word.empty()) {
            if (auto path = WordPath(*wheel, word, why)) {
                Drag(*path);
                return "spell " + word;
            }
        }
    }
    std::vector<base::Vec2> tiles;
    for (const auto& ref : wheel->LetterUIs()) {
        const Glyphweave::LetterUI* tile = ref.Get();
        if (tile == nullptr) continue;
        if (const auto at = TouchPoint(tile->GetObject())) tiles.push_back(*at);
    }
    if (tiles.size() < 2) return MonkeyDrag();
    random.Shuffle(std::span(tiles));
    tiles.resize(static_cast<std::size_t>(random.Int(2, static_cast<std::int32_t>(tiles.size()) + 1)));
    Drag(tiles);
    return fmt::format("drag over {} letters of the wheel", tiles.size());
}

std::string Playthrough::MonkeyDrag() {
    const float width = static_cast<float>(host->App().ScreenWidth());
    const float height = static_cast<float>(host->App().ScreenHeight());
    const base::Vec2 from{random.Float(0, width), random.Float(0, height)};
    const base::Vec2 to{random.Float(0, width), random.Float(0, height)};
    Drag({from, base::Vec2::Lerp(from, to, random.Float(0, 1)), to});
    return fmt::format("drag from {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y);
}

std::string Playthrough::MonkeyResize() {
    // Portrait phones and tablets, a landscape window, and one much smaller than any.
    static constexpr std::pair<int, int> kSizes[] = {{540, 960}, {720, 1280}, {480, 854}, {600, 800},
                                                     {960, 540}, {360, 640},  {300, 300}};
    const auto& [width, height] = kSizes[random.Int(0, static_cast<std::int32_t>(std::size(kSizes)))];
    host->Window().Resize(width, height);
    input.queued.push_back(platform::ResizeEvent{host->Window().Width(), host->Window().Height()});
    Frames(2);
    return fmt::format("resize to {}x{}", width, height);
}

std::string Playthrough::MonkeyClockJump() {
    // Seconds, hours or days, forwards or back: the player changes the date or crosses time zones.
    static constexpr double kMostSeconds[] = {90.0, 6 * 3600.0, 3 * 86400.0};
    const double most = kMostSeconds[random.Int(0, static_cast<std::int32_t>(std::size(kMostSeconds)))];
    const double seconds = random.Double01() * most * (random.Chance(0.5) ? 1.0 : -1.0);
    clock.wallMillis += static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    Frames(2);
    return fmt::format("clock {:+.0f} s", seconds);
}

std::string Playthrough::MonkeyNetwork() {
    options.offline = !options.offline;
    beenOffline = beenOffline || options.offline;
    host->SetOffline(options.offline);
    Frames(2);
    return options.offline ? "offline" : "online";
}

void Playthrough::Drag(const std::vector<base::Vec2>& points) {
    if (points.empty()) return;
    const float height = static_cast<float>(host->App().ScreenHeight());
    auto fromTop = [height](base::Vec2 p) { return base::Vec2{p.x, height - p.y}; };
    input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Down, 0, fromTop(points.front())});
    Frames(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A finger moves through the space between letters, not in jumps.
        for (int step = 1; step <= 4; ++step) {
            const base::Vec2 p = base::Vec2::Lerp(points[i - 1], points[i], static_cast<float>(step) / 4.0f);
            input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Move, 0, fromTop(p)});
            Frames(1);
        }
    }
    input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Up, 0, fromTop(points.back())});
    Frames(2);
}

bool Playthrough::Spell(const std::string& word) {
    Glyphweave::LetterWheel* wheel = ShownWheel();
    if (wheel == nullptr) return Fail("spell " + word + ": no letter wheel on screen");
    // Let a shuffle finish: the wheel ignores the finger meanwhile.
    for (int i = 0; i < 60 && wheel->IsAnimatingLetters(); ++i) Frames(1);
    std::string why;
    const auto path = WordPath(*wheel, word, why);
    if (!path) return Fail("spell " + word + ": " + why);
    Drag(*path);
    return true;
}

bool Playthrough::Solve() {
    auto* game = Glyphweave::GameManager::InstanceIfAny();
    if (game == nullptr || game->CurrentActiveLevel() == nullptr) return Fail("solve: no level is being played");
    if (ScreenId() != "game") return Fail("solve: the board is not on screen");
    // Words found by their crossings need no spelling, so look again after each one.
    for (int guard = 0; guard < 200; ++guard) {
        if (Stopped()) return Fail("solve: stopped by a signal");
        Glyphweave::ActiveLevel* level = game->CurrentActiveLevel();
        if (level == nullptr) return true;
        const Glyphweave::WordData* missing = nullptr;
        for (const auto& word : level->levelData->Words()) {
            if (!level->levelSaveData->HasFoundWord(word.Word)) {
                missing = &word;
                break;
            }
        }
        if (missing == nullptr) return true;
        const std::string text = missing->Word;
        if (!Spell(text)) return false;
        Frames(12);
        if (game->CurrentActiveLevel() == level && !level->levelSaveData->HasFoundWord(text)) {
            return Fail("solve: " + text + " was spelled but not taken");
        }
    }
    return Fail("solve: the board never filled");
}

bool Playthrough::PlayStep() {
    if (ForgettingShown()) {
        // The player asked to be forgotten: the game erases what it holds and closes by itself.
        Wait(0.5);
        return true;
    }
    if (engine::Object* closer = StandInCloser()) {
        // Over everything: the player closes it first, as the quickest way back to playing.
        Wait(0.5);
        if (const auto at = TouchPoint(*closer)) Tap(*at);
        Wait(1.0);
        return true;
    }
    if (Vexmoor::UI::Popup* popup = FrontPopup()) {
        // The player reads the popup, then answers it the way that goes on playing.
        Wait(0.5);
        // "Keep" before "Accept": asked whether to erase everything, the player keeps playing.
        for (const char* button : {"Next", "Keep", "Accept", "Agree", "Close", "Ok", "OK"}) {
            std::string ignored;
            bool visible = false;
            ForEachObject([&](engine::Object& o) {
                if (!visible && o.Name() == button && o.IsDescendantOf(popup->GetObject()) && TouchPoint(o)) visible = true;
            });
            if (!visible) continue;
            const bool clicked = Click(button);
            Wait(1.0);  // the popup leaves and the next screen comes in
            return clicked;
        }
        Key(platform::KeyEvent::Key::Back);
        return true;
    }
    const std::string screen = ScreenId();
    if (screen == "main") {
        // A popup on its way out may still lie over the button for a moment.
        if (std::string why; !Touchable("Play", why)) {
            Wait(0.5);
            return true;
        }
        const bool clicked = Click("Play");
        Wait(1.0);  // the board swipes in
        return clicked;
    }
    if (screen == "game") {
        // A target hint still waiting for its tile lies over the wheel: the player puts it away.
        if (std::string why; Touchable("HintSelectOverlay", why)) {
            const bool clicked = Click("HintSelectOverlay");
            Wait(0.5);
            return clicked;
        }
        // The player does what the tutorial shows before playing on.
        if (engine::Object* shown = TutorialTapTarget(); shown != nullptr && TouchPoint(*shown)) {
            Wait(0.5);
            const bool clicked = Click(shown->Name());
            Wait(0.5);
            return clicked;
        }
        // The board may still be sliding in, or something passing over the wheel: the player waits
        // until the letters stand still where a finger can reach them.
        if (Glyphweave::LetterWheel* wheel = ShownWheel()) {
            std::string why;
            if (const std::string word = MissingWord(); !word.empty()) {
                const auto before = WordPath(*wheel, word, why);
                Frames(1);
                const auto after = before ? WordPath(*wheel, word, why) : std::nullopt;
                if (!after || *before != *after) {
                    Wait(0.5);
                    return true;
                }
            }
        }
        return Solve();
    }
    if (screen.empty()) {
        Wait(0.5);
        return true;
    }
    Key(platform::KeyEvent::Key::Back);
    return true;
}

bool Playthrough::Play(int levels) {
    // Looked up each time: the game may end and start again on the way.
    auto completed = [] {
        auto* progress = Vexmoor::ServiceLocator::Get<Glyphweave::GameProgressService>(true);
        return progress != nullptr ? progress->LastCompletedLevelNumber() : 0;
    };
    int seen = completed();
    int target = seen + levels;
    for (int step = 0; step < levels * 40 + 40; ++step) {
        if (!host || host->App().QuitRequested()) {
            // It closed itself, as after a forget-me: the next start plays the levels still owed.
            host.reset();
            if (!Start()) return Fail("play: the game did not start again: " + startError);
            target = completed() + (target - seen);
        }
        seen = completed();
        if (seen >= target) return true;
        if (Stopped()) return Fail("play: stopped by a signal");
        auto* game = Glyphweave::GameManager::InstanceIfAny();
        if (game != nullptr && game->IsLastLevelInGameCompleted() && FrontPopup() == nullptr && ScreenId() == "main") {
            return Fail("play: every level is done, " + std::to_string(target - completed()) + " short");
        }
        if (!PlayStep()) return false;
        Frames(6);
    }
    return Fail("play: stuck " + std::to_string(target - completed()) + " levels short");
}

base::Json Playthrough::State() {
    base::Json state = base::Json::MakeObject();
    const std::string screen = ScreenId();
    state["screen"] = screen.empty() ? base::Json() : base::Json(screen);
    base::Json popups = base::Json::MakeArray();
    if (auto* manager = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>(true)) {
        for (const auto& entry : engine::EnumTraits<Vexmoor::POPUP>::Entries()) {
            if (manager->IsPopupShowing(entry.value)) popups.Push(std::string(entry.name));
        }
    }
    state["popups"] = std::move(popups);
    auto* game = Glyphweave::GameManager::InstanceIfAny();
    Glyphweave::ActiveLevel* active = game != nullptr ? game->CurrentActiveLevel() : nullptr;
    state["level"] = active != nullptr ? base::Json(active->levelData->GameLevelNumber) : base::Json();
    base::Json balances = base::Json::MakeObject();
    for (const auto& [name, balance] : Balances()) {
        if (balance >= 0) balances[name] = balance;
    }
    state["balances"] = std::move(balances);
    base::Json texts = base::Json::MakeArray();
    base::Json buttons = base::Json::MakeArray();
    ForEachObject([&](engine::Object& o) {
        if (!o.ActiveInHierarchy()) return;
        if (auto* text = o.GetComponent<engine::TextGraphic>(); text && text->IsActiveAndEnabled() && !text->GetText().empty() &&
                                                                 TouchPoint(o)) {
            texts.Push(text->GetText());
        }
    });
    for (engine::Object* button : ClickableButtons()) buttons.Push(button->Name());
    state["texts"] = std::move(texts);
    state["buttons"] = std::move(buttons);
    return state;
}

bool Playthrough::Run(const std::string& raw) {
    const std::string line(base::Trim(raw));
    if (line.empty() || line.front() == '#') return true;
    if (!host) return Fail("the game is not running");
    if (Stopped()) return false;
    const auto space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : std::string(base::Trim(line.substr(space + 1)));
    const auto number = base::ParseDouble(argument);
    if (command == "wait") return number && *number >= 0 ? Wait(*number) : Fail("wait wants seconds");
    if (command == "click") return argument.empty() ? Fail("click wants a name") : Click(argument);
    if (command == "back") {
        Key(platform::KeyEvent::Key::Back);
        return true;
    }
    if (command == "pause" || command == "resume") {
        input.queued.push_back(platform::PauseEvent{command == "pause"});
        Frames(1);
        return true;
    }
    if (command == "clock") {
        if (!number) return Fail("clock wants seconds, forwards or back");
        clock.wallMillis += static_cast<std::int64_t>(std::llround(*number * 1000.0));
        Frames(1);
        return true;
    }
    if (command == "monkey") {
        const auto count = base::ParseInt32(argument);
        if (!count || *count < 0) return Fail("monkey wants a number of inputs");
        return Monkey(*count);
    }
    if (command == "screenshot") {
        if (argument.empty()) return Fail("screenshot wants a file");
        Frames(1);
        return host->Window().Screenshot(argument) ? true : Fail("screenshot: can't write " + argument);
    }
    if (command == "state") {
        Frames(1);
        std::printf("%s\n", State().Dump().c_str());
        std::fflush(stdout);
        return true;
    }
    if (command == "spell") return argument.empty() ? Fail("spell wants a word") : Spell(argument);
    if (command == "solve") return Solve();
    if (command == "play") {
        const auto count = base::ParseInt32(argument);
        if (!count || *count < 0) return Fail("play wants a number of levels");
        return Play(*count);
    }
    return Fail("unknown command \"" + command + "\"");
}

void Playthrough::Finish() {
    if (!host) return;
    host->App().RequestQuit();
    // Even after a signal: the quit's own frame is what a closing game runs.
    Step();
    host->App().Shutdown();
}

int Playthrough::LoggedErrors() const {
    int errors = 0;
    for (const auto& line : log.Lines(base::LogLevel::Error)) {
        // A purchase the player cancels is an error in the store's log by design; so is buying again
        // what the player owns, or while another purchase is still open, which the store refuses.
        if (line.find("UserCancelled") != std::string::npos || line.find("DuplicateTransaction") != std::string::npos ||
            line.find("ExistingPurchasePending") != std::string::npos) {
            continue;
        }
        // So is a store that cannot start, or charge, without the network.
        if (beenOffline && (line.find("IAPManager: Initializion failed!") != std::string::npos ||
                            line.find("reason: PurchasingUnavailable") != std::string::npos)) {
            continue;
        }
        ++errors;
    }
    return errors;
}

}  // namespace playtest
