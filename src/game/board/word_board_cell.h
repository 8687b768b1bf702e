#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/kit/ui_component_base.h"

namespace Glyphweave {

/// One letter cell of a word board: blank until its word is found, its letter alone once a hint
/// shows it, filled when found. It may carry a coin, paid once when the cell first shows its letter.
class WordBoardCell : public Vexmoor::Words::UIComponentBase {
public:
    enum class State : std::uint8_t { Blank = 0, Hint = 1, Found = 2 };

    engine::Ref<engine::TextGraphic> letterText;
    engine::Ref<engine::Graphic> letterBackground;
    engine::Ref<engine::Object> coinObject;
    /// States "IdleCell" and "CellLastWord".
    engine::Ref<engine::Animator> animator;
    /// On a grid board the cell's row and column; on a list board the word's index in the level
    /// and the letter's index in the word.
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool HasCoin = false;
    State CurrentState = State::Blank;
    /// Told the cell's row and column when the cell is tapped.
    std::function<void(std::int32_t row, std::int32_t col)> OnCellClicked;

    void OnCreated() override;
    /// Bound to the cell's button.
    void OnClick();
    void SetState(State state);
    void SetLetter(const std::string& letter);
    /// Shows or hides the coin and remembers whether the cell carries one.
    void SetCoin(bool hasCoin);
    /// The skin's letter colour for the state; a blank cell's letter stays invisible.
    void ApplyLetterColor();

    static void Describe(engine::TypeBuilder<WordBoardCell>& b);
};

}  // namespace Glyphweave

template <>
struct engine::EnumTraits<Glyphweave::WordBoardCell::State> {
    static std::span<const engine::EnumEntry<Glyphweave::WordBoardCell::State>> Entries();
};
