/*
 * Animates a demonstration finger over the wheel and sizes the opening around it. Each frame first
 * fits the opening, then recomputes the path from the level's first missing word, and places the
 * finger on that path from a running clock. Because nothing of the path is kept between frames, it
 * follows shuffled tiles and moves on to the next word once one is found.
 */
#include "game/tutorial/word_guide.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "game/levels/level_data.h"
#include "game/play/game_manager.h"
#include "game/progress/level_save_data.h"
#include "game/wheel/letter_wheel.h"

namespace Glyphweave {
namespace {

const WordData* FirstMissingWord(ActiveLevel& level) {
    for (const WordData& word : level.levelData->Words()) {
        if (!level.levelSaveData->HasFoundWord(word.Word)) return &word;
    }
    return nullptr;
}

}  // namespace

void WordGuide::Describe(engine::TypeBuilder<WordGuide>& b) {
    b.Field("finger", &WordGuide::finger);
    b.Field("hole", &WordGuide::hole);
    b.Field("holePadding", &WordGuide::holePadding);
    b.Field("secondsPerLetter", &WordGuide::secondsPerLetter);
    b.Field("restSeconds", &WordGuide::restSeconds);
}

// Matches letters to tiles in lower case, taking the first free tile for each letter. A tile is
// used once, so a word with two equal letters visits two different tiles. A letter without a
// matching tile is skipped, which makes the path shorter than the word.
std::vector<base::Vec2> WordGuide::Path() const {
    GameManager* game = GameManager::Instance();
    ActiveLevel* level = game != nullptr ? game->CurrentActiveLevel() : nullptr;
    const LetterWheel* wheel = game != nullptr ? game->letterWheel.Get() : nullptr;
    const WordData* word = level != nullptr ? FirstMissingWord(*level) : nullptr;
    if (word == nullptr || wheel == nullptr) return {};
    std::vector<base::Vec2> path;
    std::vector<const LetterUI*> used;
    for (char32_t letter : base::DecodeUtf8(base::ToLower(word->Word))) {
        for (const auto& ref : wheel->LetterUIs()) {
            const LetterUI* tile = ref.Get();
            if (tile == nullptr || std::find(used.begin(), used.end(), tile) != used.end()) continue;
            const std::u32string shown = base::DecodeUtf8(base::ToLower(tile->Letter()));
            const engine::RectTransform* rect = tile->RectT();
            if (shown.size() != 1 || shown[0] != letter || rect == nullptr) continue;
            used.push_back(tile);
            path.push_back(rect->TransformPoint(rect->Rect().Center()));
            break;
        }
    }
    return path;
}

void WordGuide::FitHole() const {
    engine::RectTransform* opening = hole.Get();
    const GameManager* game = GameManager::Instance();
    const LetterWheel* wheel = game != nullptr ? game->letterWheel.Get() : nullptr;
    // The wheel's own rectangle shrinks with fewer letters; its area holds the whole disc.
    const engine::Object* area = wheel != nullptr ? wheel->GetObject().Parent() : nullptr;
    const engine::RectTransform* wheelRect = area != nullptr && area->Rect() != nullptr ? area->Rect()
                                             : wheel != nullptr                         ? wheel->RectT()
                                                                                        : nullptr;
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (opening == nullptr || wheelRect == nullptr || canvas == nullptr || canvas->ScaleFactor() <= 0) return;
    const auto corners = wheelRect->WorldCorners();
    // Opposite corners give the width and height on screen; the larger one is used because the
    // opening is square.
    const float pixels = std::max(std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y));
    // Screen pixels become canvas units before the padding is added: 600 pixels at a scale factor
    // of 2 with a padding of 24 give 300 + 48 = 348.
    const float side = pixels / canvas->ScaleFactor() + 2 * holePadding;
    // The tolerance of half a unit avoids setting the size again each frame for rounding
    // differences.
    if (std::fabs(opening->SizeDelta().x - side) > 0.5f) opening->SetSizeDelta({side, side});
}

void WordGuide::OnFrame() {
    FitHole();
    engine::Object* hand = finger.Get();
    if (hand == nullptr) return;
    const std::vector<base::Vec2> path = Path();
    // Out of the way while the player's own finger is on the wheel; it starts over afterwards.
    const GameManager* game = GameManager::Instance();
    const LetterWheel* wheel = game != nullptr ? game->letterWheel.Get() : nullptr;
    const bool playerSpelling = wheel != nullptr && !wheel->SelectedLetterUIs().empty();
    if (playerSpelling) clock = 0;
    hand->SetActive(path.size() >= 2 && !playerSpelling);
    // Past this point the path has at least two points, which the subtractions below rely on, as
    // the sizes are unsigned.
    if (path.size() < 2 || playerSpelling) return;
    // Real time: the guide keeps moving while the game's clock rests.
    clock += engine::Time::UnscaledDeltaTime();
    const double legs = static_cast<double>(path.size() - 1);
    // Four letters make 3 legs, so with 0.55 seconds per letter and 0.8 of rest a cycle takes 2.45
    // seconds.
    const double cycle = legs * secondsPerLetter + restSeconds;
    const double t = std::fmod(clock, cycle) / secondsPerLetter;
    // During the rest, t runs past the last leg. In that four-letter cycle, a clock of 2.0 gives t
    // of about 3.64; the leg is held at 2 and the fraction at 1, so the finger waits on the last
    // letter.
    const std::size_t leg = std::min(static_cast<std::size_t>(t), path.size() - 2);
    const double within = std::clamp(t - static_cast<double>(leg), 0.0, 1.0);
    // Eased, as a finger slows onto each letter.
    const float eased = static_cast<float>(within * within * (3 - 2 * within));
    hand->GetTransform().SetPosition(base::Vec2::Lerp(path[leg], path[leg + 1], eased));
}

}  // namespace Glyphweave
