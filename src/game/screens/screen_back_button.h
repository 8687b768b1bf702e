#pragma once

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace Vexmoor::Words {

/// Goes back one screen, and fades in as the player leaves the home screen and out on return. It
/// stays clickable while faded out.
class ScreenBackButton : public engine::Component {
public:
    float fadeDuration = 0.5f;  // seconds

    engine::Button* Button() const { return GetComponent<engine::Button>(); }
    engine::CanvasGroup* CanvasGroup() const { return GetComponent<engine::CanvasGroup>(); }

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ScreenBackButton>& b);

private:
    void OnSwitching(const std::string& from, const std::string& to);
    void Fade(float from, float to);
};

}  // namespace Vexmoor::Words
