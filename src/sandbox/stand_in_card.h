#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"

namespace sandbox {

/// Keeps a stand-in's card, drawn for a portrait phone, whole in any window: where the card would
/// be taller than the window at the blend it was drawn with, the scale follows the height, so that
/// its buttons stay on screen. `cardPath` names the centred card under `root`.
void FitCardToWindow(engine::Object& root, std::string_view cardPath);

/// A stand-in's card over the game, such as a simulated advert or offer wall, on the root of its
/// template with the card itself at "Card". It closes once, by the button at "Card/Close" or by
/// the back key, which it takes from the game while it is up, as a device's own advert or wall
/// does; closing destroys it and then runs `onClosed`.
class StandInCard : public engine::Component {
public:
    std::function<void()> onClosed;

    void Close();
    bool Closed() const { return closed; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<StandInCard>& b);

private:
    bool closed = false;
};

/// Gives the back press of a frame to the newest stand-in card still up, before the game reads its
/// input; with no card up the press goes on to the game. Add it to the application as a system,
/// ahead of the game's other takers of the key.
class StandInCardBackKey : public engine::EngineSystem {
public:
    void OnInput(const std::vector<platform::InputEvent>& events) override;
};

}  // namespace sandbox
