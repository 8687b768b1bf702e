#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/math.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/audio/sound_service.h"
#include "game/kit/object_pool.h"
#include "game/kit/ui_component_base.h"

namespace Glyphweave {

struct ActiveLevel;
class UILine;

/// One letter tile on the wheel: the letter it shows and the mark shown while it is selected.
class LetterUI : public Vexmoor::Words::UIComponentBase {
public:
    engine::Ref<engine::TextGraphic> letterText;
    engine::Ref<engine::Graphic> selectedIndicator;

    /// A new skin recolours the letter for its state.
    void OnCreated() override;
    const std::string& Letter() const;
    /// Colours the letter for the state and shows the mark exactly while selected.
    void ShowSelected(bool selected);

    static void Describe(engine::TypeBuilder<LetterUI>& b);
};

/// The game's input device: the level's letters stand on a circle, and the player presses one and
/// drags across others to spell a word. It keeps the ordered selection (dragging back onto the
/// letter before the last one takes the last one off), draws the line through it, reports every
/// change of the selection and, on release, the finished word. Positions are in the wheel
/// rectangle's local units.
class LetterWheel : public Vexmoor::Words::UIComponentBase,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    /// Size of the wheel and its tiles for a number of letters.
    struct ScaleInfo {
        std::int32_t letterCount = 0;
        float letterScale = 1;
        float rectTransformSize = 0;
        static void Describe(engine::TypeBuilder<ScaleInfo>& b);
    };
    enum class State : std::uint8_t { Idle = 0, Selecting = 1 };

    static constexpr float kShuffleSeconds = 0.35f;

    engine::Ref<Vexmoor::Audio::ISoundService> _soundManager;
    engine::Ref<UILine> uiLine;
    engine::Ref<LetterUI> letterUITemplate;
    float selectThreshold = 0;
    bool lineFollowsFinger = false;
    std::vector<ScaleInfo> scaleInfos;

    /// Raised with the finished word when the finger lifts over a selection.
    base::Event<const std::string&> OnWordSelected;
    /// Raised with the selection's text after every change.
    base::Event<const std::string&> OnSelectedLettersUpdated;

    void OnCreated() override;
    /// Once, before the first level: the tile pool and the canvas camera.
    void Initialize();
    /// Lays the level's letters on the circle in a shuffled order.
    void Setup(const ActiveLevel& level);
    /// The shuffle control: shuffles with the animation.
    void Scramble() { Scramble(true); }
    /// Does nothing while a finger is down or a shuffle is running.
    void Scramble(bool animate);
    void ResetLetterWheel();
    void ClearSelectedLetters();
    std::string GetSelectedWord() const;

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    State GetState() const { return state; }
    bool IsAnimatingLetters() const { return isAnimatingLetters; }
    /// The tiles of the level in the order of its letters.
    const std::vector<engine::Ref<LetterUI>>& LetterUIs() const { return letterUIs; }
    /// The selection in the order chosen.
    const std::vector<engine::Ref<LetterUI>>& SelectedLetterUIs() const { return selectedLetterUIs; }

    /// The n places on a circle of radius r: the first straight up, the others counter-clockwise.
    static void CirclePositions(std::size_t n, float radius, std::vector<base::Vec2>& out);

    static void Describe(engine::TypeBuilder<LetterWheel>& b);

private:
    void DragUpdate(base::Vec2 screenPoint);
    void SelectionUpdate(base::Vec2 localPoint);
    void AddTile(LetterUI& tile);
    void RemoveLastTile();
    bool IsSelected(const LetterUI& tile) const;
    void CollectSelectionPoints();
    void RedrawLine();
    void FingerLineUpdate(base::Vec2 localPoint);
    void RaiseSelectionChanged();
    void ShufflePositions();
    engine::Routine AnimateShuffle();

    std::unique_ptr<Vexmoor::Words::ObjectPool> letterUIPool;
    std::vector<engine::Ref<LetterUI>> letterUIs;
    std::vector<engine::Ref<LetterUI>> selectedLetterUIs;
    State state = State::Idle;
    int selectingPointer = 0;  // the finger that spells while Selecting
    bool isAnimatingLetters = false;
    engine::RoutineHandle shuffleRoutine;
    engine::Ref<engine::Camera> screenspaceCamera;
    // Reused on every change, so that a drag allocates nothing.
    std::vector<base::Vec2> positions;
    std::vector<base::Vec2> linePoints;
};

}  // namespace Glyphweave

template <>
struct engine::EnumTraits<Glyphweave::LetterWheel::State> {
    static std::span<const engine::EnumEntry<Glyphweave::LetterWheel::State>> Entries();
};
