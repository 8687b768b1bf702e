#pragma once

#include <string>
#include <vector>

#include "base/math.h"
#include "engine/core/application.h"

namespace engine {

class Text;

/// A component that draws with the immediate-mode GUI: once a frame, after the frame's late
/// step, it is asked for what it shows now, and nothing it showed before stays.
class IImmediateGui {
public:
    virtual ~IImmediateGui() = default;
    virtual void OnGui() = 0;
};

/// How a label reads.
struct GuiStyle {
    int fontSize = 20;  // pixels
    bool bold = false;
    base::Color color = base::Color::White();
};

/// What a GUI pass showed, for tests and tools.
struct GuiLabel {
    base::Rect rect;  // pixels from the top left of the screen
    std::string text;
    GuiStyle style;
};

/// The immediate-mode GUI: labels in screen pixels over everything else, drawn by text objects it
/// keeps on a canvas of its own and reuses from frame to frame. Components join it while enabled.
class ImmediateGui : public EngineSystem {
public:
    static void Join(Component& component);
    static void Leave(Component& component);
    /// Only during a GUI pass; elsewhere it does nothing.
    static void Label(const base::Rect& rect, const std::string& text, const GuiStyle& style = {});
    /// The labels of the last pass.
    static const std::vector<GuiLabel>& Shown();

    void OnLayout() override;

private:
    static ImmediateGui* Find();
    Object* Overlay();
    void Show(std::size_t index, const GuiLabel& label);

    std::vector<Ref<Component>> members;
    std::vector<GuiLabel> labels;
    std::vector<Ref<Text>> pool;
    Ref<Object> overlay;
    bool inPass = false;
};

}  // namespace engine
