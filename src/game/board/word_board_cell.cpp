/*
 * Keeps one letter cell's looks in step with its state: SetState records the state, and the
 * background, letter colour, coin and idle animation follow from it. Taps are passed on with the
 * row and column the board gave the cell.
 */
#include "game/board/word_board_cell.h"

#include <array>

#include "game/look/skin_colors.h"

std::span<const engine::EnumEntry<Glyphweave::WordBoardCell::State>> engine::EnumTraits<Glyphweave::WordBoardCell::State>::Entries() {
    // Static, as the returned span only points at the entries.
    static constexpr std::array<engine::EnumEntry<Glyphweave::WordBoardCell::State>, 3> entries{{
        {"Blank", Glyphweave::WordBoardCell::State::Blank},
        {"Hint", Glyphweave::WordBoardCell::State::Hint},
        {"Found", Glyphweave::WordBoardCell::State::Found},
    }};
    return entries;
}

namespace Glyphweave {

void WordBoardCell::Describe(engine::TypeBuilder<WordBoardCell>& b) {
    b.Base<Vexmoor::Words::UIComponentBase>();
    b.Field("letterText", &WordBoardCell::letterText);
    b.Field("letterBackground", &WordBoardCell::letterBackground);
    b.Field("coinObject", &WordBoardCell::coinObject);
    b.Field("animator", &WordBoardCell::animator);
    b.Field("Row", &WordBoardCell::Row);
    b.Field("Col", &WordBoardCell::Col);
    b.Field("HasCoin", &WordBoardCell::HasCoin);
    b.Field("CurrentState", &WordBoardCell::CurrentState);
    b.Action<&WordBoardCell::OnClick>("OnClick");
}

void WordBoardCell::OnCreated() {
    // Another skin may give letters another colour: a shown letter takes it at once.
    OnSkinChanged(GetLifetime(), [this] { ApplyLetterColor(); });
}

void WordBoardCell::OnClick() {
    if (OnCellClicked) OnCellClicked(Row, Col);
}

void WordBoardCell::SetState(State state) {
    // Set first, because ApplyLetterColor reads it.
    CurrentState = state;
    if (engine::Graphic* background = letterBackground.Get()) background->GetObject().SetActive(state == State::Found);
    ApplyLetterColor();
    // HasCoin stays true once the coin is hidden, and going back to Blank doesn't show it again;
    // that takes SetCoin.
    if (state != State::Blank && HasCoin) {
        if (engine::Object* coin = coinObject.Get()) coin->SetActive(false);
    }
    if (engine::Animator* cellAnimator = animator.Get()) cellAnimator->Play("IdleCell");
}

void WordBoardCell::ApplyLetterColor() {
    engine::TextGraphic* letter = letterText.Get();
    if (letter == nullptr) return;
    // Blank uses the hint colour too, unseen at alpha 0.
    const base::Color color = SkinColor(CurrentState == State::Found ? "GridCellLeterFound" : "GridCellLeterHint");
    // A blank cell keeps its letter, invisible, so that a hint or a found word only fades it in.
    letter->SetColor(color.WithAlpha(CurrentState == State::Blank ? 0.0f : 1.0f));
}

void WordBoardCell::SetLetter(const std::string& letter) {
    if (engine::TextGraphic* text = letterText.Get()) text->SetText(letter);
}

// Shows or hides the coin whatever the state, so a coin set on a cell already showing its letter
// would be visible.
void WordBoardCell::SetCoin(bool hasCoin) {
    HasCoin = hasCoin;
    if (engine::Object* coin = coinObject.Get()) coin->SetActive(hasCoin);
}

}  // namespace Glyphweave
