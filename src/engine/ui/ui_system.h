#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/application.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;

/// What a pointer ray met: a graphic on top, with the point in screen pixels.
struct RaycastResult {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
    base::Vec2 screenPosition;
};

/// Lays out what changed and draws the canvases. It walks the canvases again only when something
/// under them changed (a graphic enabled or disabled, a group or mask changed or a mask moved, an
/// object moved in the hierarchy); a graphic that only moved has its pixels brought up to date.
/// A frame whose lists are those last handed over, on a screen of the same size and colour, is not
/// handed over again: the window keeps showing it. Nor is one whose lists differ from those only by
/// vertices shifted less than kUnseenShift, while things go on moving; once they stop, the frame
/// where they came to rest is handed over as it is. What it drew is also what pointer rays are
/// tested against.
class UiSystem : public EngineSystem {
public:
    /// The system of the running application; null when none is installed.
    static UiSystem* Find();
    /// Something that changes what is drawn, or in which order, happened.
    static void NotifyChanged();
    /// A canvas group's alpha changed: what it covers is faded again without a new walk.
    static void NotifyAlphaChanged();

    void OnLayout() override;
    void OnDraw() override;
    /// A frame whose lists changed is likely followed by another (a drag, a scroll coasting, a
    /// slow drift), whether or not the change was worth presenting.
    bool Busy() const override { return changedLastFrame; }

    /// Pixels: a shift of the vertices below this, with nothing else changed, is not presented
    /// while things keep moving. Slow drifts then reach the screen in steps of about this size.
    static constexpr float kUnseenShift = 0.5f;

    /// The draw stage without handing anything to the renderer.
    void BuildDrawLists();
    void Submit(platform::IRenderer& renderer) const;

    /// Graphics under a screen point (pixels, origin bottom left), topmost first, that take rays.
    void RaycastAll(base::Vec2 screenPoint, std::vector<RaycastResult>& out) const;
    RaycastResult Raycast(base::Vec2 screenPoint) const;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    std::size_t DrawCallCount() const;
    /// How many frames were handed to the renderer; a still screen adds none.
    std::uint64_t PresentCount() const { return presents; }
    /// How many times the canvases were walked again; a still screen adds none.
    std::uint64_t WalkCount() const { return walks; }
    /// The number of layout passes run; a still screen adds none.
    std::uint64_t LayoutPassCount() const { return layoutPasses; }
    void CountLayoutPass() { ++layoutPasses; }

private:
    struct Entry {
        Ref<Graphic> graphic;
        float alpha = 1;
        int group = -1;  // the innermost canvas group above it in Unit::groups; -1 for none in the unit
        base::Rect clip;  // screen pixels, y upwards
        bool clipped = false;
        bool blocksRaycasts = true;
        bool draws = true;  // false for a mask graphic that is not shown
    };
    /// A mask or group the walk went through: destroying or disabling it changes the walk, and so
    /// does moving a mask, whose bounds clip what lies under it.
    struct Watch {
        Ref<Component> component;
        std::uint64_t stamp = 0;
        bool clips = false;
    };
    /// A canvas group met on the walk, after the group it sits in (-1: none in the unit).
    struct GroupLink {
        Ref<CanvasGroup> group;
        int parent = -1;
    };
    struct Unit {
        Ref<Canvas> canvas;
        int order = 0;
        std::uint64_t sequence = 0;
        std::vector<Entry> entries;
        std::vector<Watch> watches;
        std::vector<GroupLink> groups;  // in walk order: a group comes after the one it sits in
        DrawList list;
    };
    struct WalkState {
        float alpha = 1;
        bool blocksRaycasts = true;
        bool clipped = false;
        base::Rect clip;
        int group = -1;

        /// Takes in a canvas group met on the way down: it multiplies, or starts afresh.
        void Apply(const CanvasGroup& group);
    };

    void UpdateRootCanvases();
    bool NeedsWalk() const;
    void WalkAll();
    void Walk(Unit& unit, Object& object, WalkState state, bool unitRoot);
    void Emit(Unit& unit);
    /// Gives each entry the alpha of the groups above it as they stand now.
    void RefreshAlphas(Unit& unit) const;
    bool NeedsPresent(const platform::IRenderer& renderer, base::Color clear, bool changed) const;
    /// The lists differ from those last presented by no more than shifts below kUnseenShift.
    bool LooksAsPresented() const;
    WalkState InheritedState(const Canvas& canvas) const;

    std::vector<Canvas*> canvases;  // enabled ones; each removes itself when disabled
    std::vector<Unit> units;        // drawing order
    std::uint64_t version = 1;
    std::uint64_t walkedVersion = 0;
    std::uint64_t alphaVersion = 1;
    std::uint64_t fadedAlphaVersion = 0;
    std::uint64_t walkedHierarchy = 0;
    std::uint64_t walks = 0;
    std::uint64_t layoutPasses = 0;
    std::uint64_t nextSequence = 1;
    std::uint64_t listsStamp = 1;  // changes whenever a unit's list is made again
    std::uint64_t presentedStamp = 0;
    std::uint64_t presents = 0;
    base::Color presentedClear;
    int presentedWidth = 0, presentedHeight = 0;
    std::vector<DrawList> presentedLists;  // a copy of each unit's list as last presented
    std::uint64_t builtStamp = 0;          // listsStamp after the last frame's build
    bool changedLastFrame = false;
    int screenWidth = 0, screenHeight = 0;
    float walkScale = 1;
};

}  // namespace engine
