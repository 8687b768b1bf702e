/*
 * Keeps a list of the enabled cards in the application's state, where the back-key system finds
 * the newest one. Cards enter the list when enabled and leave it when disabled, and both the
 * button and the back key end in the same Close.
 */
#include "sandbox/stand_in_card.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace sandbox {
namespace {

/// The cards up now, oldest first; closed and destroyed ones drop out.
struct OpenCards {
    std::vector<engine::Ref<StandInCard>> cards;
};

OpenCards& Open() { return engine::Application::Current().State<OpenCards>(); }

}  // namespace

void FitCardToWindow(engine::Object& root, std::string_view cardPath) {
    auto* scaler = root.GetComponent<engine::CanvasScaler>();
    const engine::Object* card = root.Find(cardPath);
    if (scaler == nullptr || card == nullptr || card->Rect() == nullptr || !engine::Application::Exists()) return;
    const auto& app = engine::Application::Current();
    const auto width = static_cast<float>(app.ScreenWidth()), height = static_cast<float>(app.ScreenHeight());
    constexpr float kDrawnBlend = 0.5f;
    // Reset before measuring, so a card switched to height earlier returns to its drawn blend once
    // the window has room. A card 1600 high at scale 0.7 needs 1120 pixels, so a window 1080 high
    // switches it.
    scaler->matchWidthOrHeight = kDrawnBlend;
    if (card->Rect()->SizeDelta().y * scaler->ScaleFor(width, height) > height) scaler->matchWidthOrHeight = 1.0f;
}

void StandInCard::Describe(engine::TypeBuilder<StandInCard>&) {}

void StandInCard::OnEnabled() { Open().cards.emplace_back(this); }

void StandInCard::OnDisabled() {
    std::erase_if(Open().cards, [this](const engine::Ref<StandInCard>& card) { return !card || card.Get() == this; });
}

void StandInCard::OnFirstFrame() {
    engine::Object* close = GetObject().Find("Card/Close");
    if (auto* button = close ? close->GetComponent<engine::Button>() : nullptr) {
        button->AddListener(GetLifetime(), [this] { Close(); });
    }
}

// Repeated each frame because the window's size can change while the card is up.
void StandInCard::OnFrame() { FitCardToWindow(GetObject(), "Card"); }

void StandInCard::Close() {
    if (closed) return;
    // Set first, so that a Close called again from onClosed does nothing.
    closed = true;
    engine::Object::Destroy(&GetObject());
    if (onClosed) onClosed();
}

void StandInCardBackKey::OnInput(const std::vector<platform::InputEvent>&) {
    const auto& cards = Open().cards;
    const auto newest = std::find_if(cards.rbegin(), cards.rend(), [](const engine::Ref<StandInCard>& card) {
        // A closed card may still be listed until it is disabled, so it is passed over.
        return card && !card->Closed();
    });
    if (newest == cards.rend()) return;
    StandInCard* card = newest->Get();
    if (engine::Application::Current().TakeBackPress()) card->Close();
}

}  // namespace sandbox
