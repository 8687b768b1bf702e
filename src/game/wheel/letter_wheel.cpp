/*
 * Lays a level's letters out in a circle and turns a drag across them into a word. Initialize
 * builds the tile pool and must run before Setup, which takes tiles from it, sizes them and
 * scrambles them into place. Pointer events pass through DragUpdate to SelectionUpdate, which adds
 * or removes tiles in selectedLetterUIs; the word, the line and the change event are all derived
 * from that list. Lifting the finger reports the word and clears the list. The state and
 * isAnimatingLetters keep selecting and shuffling apart, since selection depends on where the
 * tiles stand.
 */
#include "game/wheel/letter_wheel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/text.h"
#include "engine/core/random.h"
#include "engine/haptics/haptics.h"
#include "framework/services/service_locator.h"
#include "game/kit/ui_animation.h"
#include "game/kit/utilities.h"
#include "game/levels/level_data.h"
#include "game/widgets/spline/ui_line.h"
#include "game/look/skin_colors.h"

std::span<const engine::EnumEntry<Glyphweave::LetterWheel::State>> engine::EnumTraits<Glyphweave::LetterWheel::State>::Entries() {
    static constexpr std::array<engine::EnumEntry<Glyphweave::LetterWheel::State>, 2> entries{{
        {"Idle", Glyphweave::LetterWheel::State::Idle},
        {"Selecting", Glyphweave::LetterWheel::State::Selecting},
    }};
    return entries;
}

namespace Glyphweave {
namespace {

using Vexmoor::Words::UIAnimation;

constexpr const char* kNormalColor = "WeelLetterNormal";
constexpr const char* kActiveColor = "WeelLeterActive";
constexpr int kPooledInAdvance = 3;
// Seven letters get 70 random swaps.
constexpr int kSwapsPerLetter = 10;
// Closer than this, the first tile counts as not moved by a shuffle.
constexpr float kSamePlace = 1.0f;

// Letter returns a reference, so the value for a tile without a label must outlive the call.
const std::string kNoLetter;

}  // namespace

// ---- LetterUI ----------------------------------------------------------------------------------

void LetterUI::Describe(engine::TypeBuilder<LetterUI>& b) {
    b.Base<Vexmoor::Words::UIComponentBase>();
    b.Field("letterText", &LetterUI::letterText);
    b.Field("selectedIndicator", &LetterUI::selectedIndicator);
}

void LetterUI::OnCreated() {
    // A skin change has to recolour tiles already on the wheel. Whether the tile is selected is
    // read back from its indicator, and a tile without one takes the normal colour.
    OnSkinChanged(GetLifetime(), [this] {
        const engine::Graphic* indicator = selectedIndicator.Get();
        ShowSelected(indicator != nullptr && indicator->GetObject().ActiveSelf());
    });
}

const std::string& LetterUI::Letter() const {
    const engine::TextGraphic* text = letterText.Get();
    return text != nullptr ? text->GetText() : kNoLetter;
}

void LetterUI::ShowSelected(bool selected) {
    if (engine::TextGraphic* text = letterText.Get()) text->SetColor(SkinColor(selected ? kActiveColor : kNormalColor));
    if (engine::Graphic* indicator = selectedIndicator.Get()) indicator->GetObject().SetActive(selected);
}

// ---- LetterWheel -------------------------------------------------------------------------------

void LetterWheel::ScaleInfo::Describe(engine::TypeBuilder<ScaleInfo>& b) {
    b.Field("letterCount", &ScaleInfo::letterCount);
    b.Field("letterScale", &ScaleInfo::letterScale);
    b.Field("rectTransformSize", &ScaleInfo::rectTransformSize);
}

void LetterWheel::Describe(engine::TypeBuilder<LetterWheel>& b) {
    b.Base<Vexmoor::Words::UIComponentBase>();
    b.Inject("_soundManager", &LetterWheel::_soundManager);
    b.Field("uiLine", &LetterWheel::uiLine);
    b.Field("letterUITemplate", &LetterWheel::letterUITemplate);
    b.Field("selectThreshold", &LetterWheel::selectThreshold);
    b.Field("lineFollowsFinger", &LetterWheel::lineFollowsFinger);
    b.Field("scaleInfos", &LetterWheel::scaleInfos);
    b.Action<static_cast<void (LetterWheel::*)()>(&LetterWheel::Scramble)>("Scramble");
}

void LetterWheel::OnCreated() { Vexmoor::ServiceLocator::ResolveServicesInComponent(*this); }

// Creates the pool and forgets tiles from an earlier one. Without a pool, Setup lays out no
// letters.
void LetterWheel::Initialize() {
    engine::Object* container = Vexmoor::Words::ObjectPool::CreatePoolContainer(&GetObject(), "pool_container");
    engine::Object* tile = letterUITemplate ? &letterUITemplate->GetObject() : nullptr;
    letterUIPool = std::make_unique<Vexmoor::Words::ObjectPool>(tile, kPooledInAdvance, container);
    letterUIs.clear();
    selectedLetterUIs.clear();
    // None for an overlay canvas, whose screen points map directly.
    screenspaceCamera = Vexmoor::Words::Utilities::GetCanvasCamera(GetObject());
}

void LetterWheel::Setup(const ActiveLevel& level) {
    const std::u32string letters = base::DecodeUtf8(level.levelData->Letters());
    // A new level ends a drag or a shuffle still under way, so that its letters are always laid out.
    StopRoutine(shuffleRoutine);
    // The stopped routine never reaches its own last line, which clears this flag. Left set, it
    // would make the Scramble at the end of Setup return early and leave the tiles unplaced; a
    // state other than Idle would do the same.
    isAnimatingLetters = false;
    state = State::Idle;
    ResetLetterWheel();
    const ScaleInfo* info = nullptr;
    for (const ScaleInfo& candidate : scaleInfos) {
        if (candidate.letterCount == static_cast<std::int32_t>(letters.size())) {
            info = &candidate;
            break;
        }
    }
    // A letter count with no entry of its own takes the last entry: with entries for 3, 4 and 5
    // letters, a level of 7 uses the one for 5. With no entries at all, the wheel keeps its size
    // and the scale is 1.
    if (info == nullptr && !scaleInfos.empty()) info = &scaleInfos.back();
    engine::RectTransform* rect = RectT();
    if (info != nullptr && rect != nullptr) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, info->rectTransformSize);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, info->rectTransformSize);
    }
    const float scale = info != nullptr ? info->letterScale : 1.0f;
    for (const char32_t letter : letters) {
        LetterUI* tile = letterUIPool ? letterUIPool->GetObject<LetterUI>(&GetObject()) : nullptr;
        if (tile == nullptr) continue;
        // A reused tile may still carry a move from an interrupted shuffle, which would pull it
        // away from its new place.
        Vexmoor::Words::UIAnimation::DestroyAllAnimations(tile->GetObject());
        std::string text;
        base::AppendUtf8(text, letter);
        if (engine::TextGraphic* label = tile->letterText.Get()) {
            label->SetText(std::move(text));
            label->SetColor(SkinColor(kNormalColor));
        }
        tile->GetTransform().SetLocalScale({scale, scale, 1});
        // A repeated letter gets a tile of its own, and the list keeps the order of the level's
        // letters.
        letterUIs.emplace_back(tile);
    }
    Scramble(false);
}

// Spaces n points evenly, starting at the top. Four points at radius 100 come out, up to rounding,
// as (0, 100), (-100, 0), (0, -100) and (100, 0). With n of 0 the loop, and so the division by n,
// is never entered.
void LetterWheel::CirclePositions(std::size_t n, float radius, std::vector<base::Vec2>& out) {
    out.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const double theta = static_cast<double>(i) * (360.0 / static_cast<double>(n)) * std::numbers::pi / 180.0;
        // The up vector (0, 1) turned counter-clockwise by theta.
        const base::Vec2 direction{static_cast<float>(-std::sin(theta)), static_cast<float>(std::cos(theta))};
        out.push_back(direction.Normalized() * radius);
    }
}

// Fills positions so that entry i is the place for tile i; both ways of applying a shuffle rely on
// this pairing. Nothing moves here.
void LetterWheel::ShufflePositions() {
    const engine::RectTransform* rect = RectT();
    const base::Rect bounds = rect != nullptr ? rect->Rect() : base::Rect{};
    // Half the shorter side, so the circle of tile centres fits the rectangle in both directions.
    const float radius = std::min(bounds.width, bounds.height) * 0.5f;
    const std::size_t n = letterUIs.size();
    CirclePositions(n, radius, positions);
    // A single tile has nowhere else to go, and the range from 1 used below would be empty.
    if (n < 2) return;
    const auto count = static_cast<std::int32_t>(n);
    for (std::size_t swap = 0; swap < kSwapsPerLetter * n; ++swap) {
        const std::int32_t a = engine::Random::Range(0, count);
        const std::int32_t b = engine::Random::Range(0, count);
        std::swap(positions[a], positions[b]);
    }
    const LetterUI* first = letterUIs.front().Get();
    const engine::RectTransform* firstRect = first != nullptr ? first->RectT() : nullptr;
    // A random order can leave things as they were. If the first tile would stay put, it trades
    // places with one of the others, so a shuffle moves at least that tile.
    if (firstRect != nullptr && base::Vec2::Distance(positions[0], firstRect->AnchoredPosition()) < kSamePlace) {
        std::swap(positions[0], positions[engine::Random::Range(1, count)]);
    }
}

void LetterWheel::Scramble(bool animate) {
    // Moving tiles under a finger would change what it is touching, and a second shuffle would
    // compete with the first for the same tiles, so both cases are refused.
    if (state != State::Idle || isAnimatingLetters) return;
    ShufflePositions();
    if (animate) {
        shuffleRoutine = StartRoutine(AnimateShuffle());
        return;
    }
    for (std::size_t i = 0; i < letterUIs.size(); ++i) {
        // A missing tile is passed over but still uses up its index, which keeps the others
        // matched to their places.
        if (engine::RectTransform* rect = letterUIs[i] ? letterUIs[i]->RectT() : nullptr) {
            rect->SetAnchoredPosition(positions[i]);
        }
    }
}

// Moves the tiles to the places in positions, which must be filled first. While it runs,
// isAnimatingLetters makes DragUpdate ignore the pointer and Scramble refuse to start.
engine::Routine LetterWheel::AnimateShuffle() {
    isAnimatingLetters = true;
    for (std::size_t i = 0; i < letterUIs.size(); ++i) {
        engine::RectTransform* rect = letterUIs[i] ? letterUIs[i]->RectT() : nullptr;
        if (rect == nullptr) continue;
        // The two axes are separate tweens; with the same duration and easing they keep step, and
        // the tile travels in a straight line.
        for (UIAnimation* move : {UIAnimation::PositionX(*rect, positions[i].x, kShuffleSeconds),
                                  UIAnimation::PositionY(*rect, positions[i].y, kShuffleSeconds)}) {
            move->style = UIAnimation::Style::EaseOut;
            move->Play();
        }
    }
    // Waits as long as the tweens last, so letters become selectable again when they arrive.
    co_await engine::WaitSeconds{kShuffleSeconds};
    isAnimatingLetters = false;
}

// One finger spells at a time: a second finger that touches the wheel meanwhile is ignored, so
// that lifting it neither ends the word nor adds its letters.
void LetterWheel::OnPointerDown(engine::PointerEventData& event) {
    if (state == State::Selecting && event.pointerId != selectingPointer) return;
    selectingPointer = event.pointerId;
    state = State::Selecting;
    // Handled like a drag, so pressing on a letter selects it before the finger moves.
    DragUpdate(event.position);
}

void LetterWheel::OnDrag(engine::PointerEventData& event) {
    if (state == State::Selecting && event.pointerId != selectingPointer) return;
    if (event.dragging) DragUpdate(event.position);
}

void LetterWheel::OnPointerUp(engine::PointerEventData& event) {
    if (state == State::Selecting && event.pointerId != selectingPointer) return;
    // Idle before the word is raised, so a listener may scramble the wheel or set up the next
    // level from its handler.
    state = State::Idle;
    // Taken before the selection is cleared, and held as a copy in case a listener resets the
    // wheel.
    const std::string word = GetSelectedWord();
    if (OnWordSelected.HasListeners() && !word.empty()) OnWordSelected.Raise(word);
    // Clearing here does not raise OnSelectedLettersUpdated; a listener learns that the word has
    // ended from OnWordSelected.
    ClearSelectedLetters();
}

void LetterWheel::DragUpdate(base::Vec2 screenPoint) {
    if (isAnimatingLetters) return;
    const engine::RectTransform* rect = RectT();
    if (rect == nullptr) return;
    const auto local = engine::ui_space::ScreenPointToLocalPoint(*rect, screenPoint, screenspaceCamera.Get());
    // A screen point that has no counterpart on the wheel's plane leaves the selection as it was.
    if (!local) return;
    // The selection comes first, so the line to the finger starts from a letter picked in this
    // same update.
    SelectionUpdate(*local);
    if (lineFollowsFinger) FingerLineUpdate(*local);
}

void LetterWheel::SelectionUpdate(base::Vec2 localPoint) {
    // Every tile is visited, so one update may add several, in the order of the level's letters.
    for (const engine::Ref<LetterUI>& ref : letterUIs) {
        LetterUI* tile = ref.Get();
        const engine::RectTransform* rect = tile != nullptr ? tile->RectT() : nullptr;
        if (rect == nullptr) continue;
        if (base::Vec2::Distance(localPoint, rect->AnchoredPosition()) > selectThreshold) continue;
        if (!IsSelected(*tile)) {
            AddTile(*tile);
            continue;
        }
        const std::size_t count = selectedLetterUIs.size();
        // Sliding back onto the letter before the last undoes the last one: with C, A, T selected,
        // touching A again removes T. Touching T or C changes nothing.
        if (count >= 2 && selectedLetterUIs[count - 2] == tile) RemoveLastTile();
    }
}

// Compares tiles and not letters, so two tiles showing the same letter can both be part of a word.
bool LetterWheel::IsSelected(const LetterUI& tile) const {
    return std::any_of(selectedLetterUIs.begin(), selectedLetterUIs.end(),
                       [&tile](const engine::Ref<LetterUI>& s) { return s.Get() == &tile; });
}

void LetterWheel::AddTile(LetterUI& tile) {
    // Added before the calls below, as both the line and the announced word are built from this
    // list.
    selectedLetterUIs.emplace_back(&tile);
    tile.ShowSelected(true);
    RedrawLine();
    RaiseSelectionChanged();
    if (_soundManager) _soundManager->Play("letter-selected");
    engine::Haptics::LightTap();
}

// Needs a selection that is not empty; the caller has checked for at least two tiles. Unlike
// adding, it gives no sound or tap.
void LetterWheel::RemoveLastTile() {
    LetterUI* tile = selectedLetterUIs.back().Get();
    selectedLetterUIs.pop_back();
    if (tile != nullptr) tile->ShowSelected(false);
    RedrawLine();
    RaiseSelectionChanged();
}

void LetterWheel::RaiseSelectionChanged() {
    // The word is put together only if somebody listens.
    if (OnSelectedLettersUpdated.HasListeners()) OnSelectedLettersUpdated.Raise(GetSelectedWord());
}

// Refills the shared linePoints buffer in selection order, so both line methods start from the
// letters alone and no finger point is left over from the previous update.
void LetterWheel::CollectSelectionPoints() {
    linePoints.clear();
    for (const engine::Ref<LetterUI>& ref : selectedLetterUIs) {
        if (const LetterUI* tile = ref.Get()) linePoints.push_back(tile->GetTransform().LocalPosition().XY());
    }
}

void LetterWheel::RedrawLine() {
    CollectSelectionPoints();
    if (UILine* line = uiLine.Get()) line->SetPoints(linePoints);
}

void LetterWheel::FingerLineUpdate(base::Vec2 localPoint) {
    CollectSelectionPoints();
    // The stretch to the finger is drawn once it has left the last letter: with a threshold of 50,
    // a finger 70 away adds a point and one 30 away does not. With nothing selected there is no
    // line to extend.
    if (!linePoints.empty() && base::Vec2::Distance(linePoints.back(), localPoint) > selectThreshold) {
        linePoints.push_back(localPoint);
    }
    if (UILine* line = uiLine.Get()) line->SetPoints(linePoints);
}

void LetterWheel::ClearSelectedLetters() {
    for (const engine::Ref<LetterUI>& ref : selectedLetterUIs) {
        if (LetterUI* tile = ref.Get()) tile->ShowSelected(false);
    }
    selectedLetterUIs.clear();
    // With the list empty, this hands the line no points, which takes the old stroke away.
    RedrawLine();
}

// Empties the wheel before a new level is laid out. The empty word raised at the end lets
// listeners drop the letters they were showing.
void LetterWheel::ResetLetterWheel() {
    // The selection is cleared before the tiles go back, so that no tile comes out of the pool
    // still marked as selected.
    ClearSelectedLetters();
    if (letterUIPool) letterUIPool->ReturnAllObjectsToPool();
    letterUIs.clear();
    if (OnSelectedLettersUpdated.HasListeners()) OnSelectedLettersUpdated.Raise(std::string());
}

// Joins the letters in the order they were selected, not in the order of the level; the result is
// empty when nothing is selected.
std::string LetterWheel::GetSelectedWord() const {
    std::string word;
    for (const engine::Ref<LetterUI>& ref : selectedLetterUIs) {
        if (const LetterUI* tile = ref.Get()) word += tile->Letter();
    }
    return word;
}

}  // namespace Glyphweave
