/*
 * Turns the scene's canvases into draw lists, presents them and finds the graphic under a point.
 * OnLayout fits root canvases to the screen and runs the layout pass; OnDraw then brings the lists
 * up to date and presents them if the picture would differ. A walk of the object tree stores a
 * flat, back-to-front list of entries per separately drawn canvas, and later frames reuse it until
 * a version, stamp or watched component shows it is stale. Raycasts read the same entries
 * backwards, so they see the tree as of the last walk.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {
namespace {

// A rotated rectangle yields the upright box around its four corners, so a clip made from it can
// be larger than the rectangle itself.
base::Rect ScreenBounds(const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    base::Vec2 low = corners[0], high = corners[0];
    for (const base::Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return base::Rect::FromMinMax(low, high);
}

// Touching edges count as overlapping, so a graphic exactly on the border is still drawn.
bool Overlaps(const base::Rect& a, const base::Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

// Flips from y upwards to y downwards and rounds outwards, so partly covered pixels stay in. On a
// screen 100 high, a clip with y from 10.5 to 20.5 gets y = floor(79.5) = 79 and height =
// ceil(89.5) - 79 = 11. An empty clip still comes out one pixel wide and high.
platform::ClipRect ToClipRect(const base::Rect& clip, float screenHeight) {
    platform::ClipRect out;
    out.x = static_cast<int>(std::floor(clip.x));
    out.y = static_cast<int>(std::floor(screenHeight - clip.yMax()));
    out.width = std::max(1, static_cast<int>(std::ceil(clip.xMax())) - out.x);
    out.height = std::max(1, static_cast<int>(std::ceil(screenHeight - clip.y)) - out.y);
    return out;
}

}  // namespace

UiSystem* UiSystem::Find() { return Application::Exists() ? Application::Current().FindSystem<UiSystem>() : nullptr; }

// Forces a full walk at the next draw. With no application or no UI system there is nothing to
// notify, and the call does nothing.
void UiSystem::NotifyChanged() {
    if (UiSystem* system = Find()) ++system->version;
}

// Counted apart from version so that a fade only recomputes the stored alphas and leaves the
// walked tree in place.
void UiSystem::NotifyAlphaChanged() {
    if (UiSystem* system = Find()) ++system->alphaVersion;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Breaks ties between equal sorting orders: the canvas added later is drawn later, on top.
    // Adding a canvas again gives it a new number.
    canvas.sequence = nextSequence++;
    canvases.push_back(&canvas);
    ++version;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // The list holds plain pointers, so a canvas has to be taken out before it is destroyed.
    std::erase(canvases, &canvas);
    ++version;
}

void UiSystem::OnLayout() {
    // Root rectangles come first because the layout pass works inside the sizes set here.
    UpdateRootCanvases();
    if (LayoutPass::RunPass()) ++layoutPasses;
}

void UiSystem::UpdateRootCanvases() {
    const Application& app = Application::Current();
    const float width = static_cast<float>(app.ScreenWidth()), height = static_cast<float>(app.ScreenHeight());
    for (Canvas* canvas : canvases) {
        if (!canvas->IsRootCanvas()) continue;
        RectTransform* rect = canvas->RectT();
        if (rect == nullptr) continue;
        const CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
        const float scale = scaler ? scaler->ScaleFor(width, height) : 1.0f;
        canvas->scaleFactor = scale;
        const base::Vec2 size{width / scale, height / scale};
        // The canvas's rectangle covers the screen: its local space maps to pixels as
        // (local + pivot × size) × scale, whatever its parent is.
        const base::Vec2 pivot = rect->Pivot();
        // On a 1920 by 1080 screen with scale 2 the size is 960 by 540. With the pivot at the
        // centre the offset is (960, 540), so local (-480, -270) lands on pixel (0, 0) and (480,
        // 270) on (1920, 1080).
        const base::Affine2 wanted{scale, 0, 0, scale, pivot.x * size.x * scale, pivot.y * size.y * scale};
        const Object* parent = canvas->GetObject().Parent();
        const base::Affine2 parentMatrix = parent ? parent->GetTransform().WorldMatrix() : base::Affine2{};
        // Takes the parent's matrix out beforehand, so that parent times local gives the wanted
        // matrix again.
        const base::Affine2 local = parentMatrix.Inverse() * wanted;
        const base::Vec2 parentMin = parent && parent->Rect() ? parent->Rect()->Rect().Min() : base::Vec2{};
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        // With both anchors at zero the position counts from the parent rectangle's minimum
        // corner, not its origin. A local offset of (960, 540) under a parent whose minimum is
        // (-100, -50) becomes (1060, 590).
        rect->SetAnchoredPosition(base::Vec2{local.tx, local.ty} - parentMin);
        rect->SetLocalEulerAngles({0, 0, 0});
        rect->SetLocalScale({local.a, local.d, 1});
    }
}

// Tells whether the stored entries still describe the tree. Only components found by the last walk
// are checked one by one; something enabled since then has to show up through version or the
// hierarchy stamp.
bool UiSystem::NeedsWalk() const {
    const Application& app = Application::Current();
    if (version != walkedVersion || app.ScreenWidth() != screenWidth || app.ScreenHeight() != screenHeight) return true;
    if (World::Current().HierarchyStamp() != walkedHierarchy) return true;
    // A graphic that only moved keeps its place in the walk: drawing brings its pixels up to date.
    for (const Unit& unit : units) {
        if (!unit.canvas) return true;
        for (const Entry& entry : unit.entries) {
            const Graphic* g = entry.graphic.Get();
            if (g == nullptr || !g->IsActiveAndEnabled()) return true;
        }
        for (const Watch& watch : unit.watches) {
            const Component* c = watch.component.Get();
            if (c == nullptr || !c->IsActiveAndEnabled()) return true;
            // Entries under a mask hold its clip in screen coordinates, so a moved mask makes them
            // stale. A canvas group has no such position and is only checked for being alive and
            // enabled.
            if (watch.clips && c->GetTransform().WorldStamp() != watch.stamp) return true;
        }
    }
    return false;
}

// Has to run from the outermost group inwards. A group of 0.5 inside another of 0.5 gives 0.25; if
// the inner one ignores its parents it gives 0.5, and an outer group's refusal to block raycasts
// is dropped as well.
void UiSystem::WalkState::Apply(const CanvasGroup& group) {
    if (group.IgnoreParentGroups()) {
        alpha = group.Alpha();
        blocksRaycasts = group.BlocksRaycasts();
    } else {
        alpha *= group.Alpha();
        blocksRaycasts = blocksRaycasts && group.BlocksRaycasts();
    }
}

UiSystem::WalkState UiSystem::InheritedState(const Canvas& canvas) const {
    // A nested canvas drawn on its own still fades with the groups above it.
    WalkState state;
    std::vector<CanvasGroup*> groups;
    std::vector<const Object*> chain;
    for (const Object* o = canvas.GetObject().Parent(); o != nullptr; o = o->Parent()) chain.push_back(o);
    // The chain was gathered from the parent upwards, so it is read in reverse to apply the
    // topmost groups first. Masks above are not consulted: only alpha and raycast blocking are
    // carried over.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        groups.clear();
        (*it)->GetComponents(groups);
        for (const CanvasGroup* group : groups) {
            if (!group->IsActiveAndEnabled()) continue;
            state.Apply(*group);
        }
    }
    return state;
}

void UiSystem::WalkAll() {
    ++walks;
    const Application& app = Application::Current();
    screenWidth = app.ScreenWidth();
    screenHeight = app.ScreenHeight();
    // Recorded before walking, so a change reported during the walk leaves version ahead and
    // brings another walk.
    walkedVersion = version;
    fadedAlphaVersion = alphaVersion;
    walkedHierarchy = World::Current().HierarchyStamp();
    // Needed even though Emit also advances the stamp: when the last canvas goes, no unit is
    // emitted, and this alone shows that the picture changed.
    ++listsStamp;

    // Units keep their buffers: match them to the canvases that draw on their own.
    std::vector<Canvas*> drawn;
    for (Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas() || canvas->OverrideSorting()) drawn.push_back(canvas);
    }
    // Lowest order first, so higher canvases are painted over lower ones; raycasts rely on this
    // order in reverse.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() != b->SortingOrder() ? a->SortingOrder() < b->SortingOrder() : a->sequence < b->sequence;
    });
    // A unit may be handed a different canvas than last time, so everything it held is replaced
    // below; clearing the vectors keeps their capacity.
    units.resize(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        Unit& unit = units[i];
        Canvas& canvas = *drawn[i];
        unit.canvas = &canvas;
        unit.order = canvas.SortingOrder();
        unit.sequence = canvas.sequence;
        unit.entries.clear();
        unit.watches.clear();
        unit.groups.clear();
        walkScale = canvas.ScaleFactor();
        Walk(unit, canvas.GetObject(), canvas.IsRootCanvas() ? WalkState{} : InheritedState(canvas), true);
        Emit(unit);
    }
}

// Goes depth first, a parent before its children, so children are painted over it. The state is
// passed by value: what an object adds reaches its descendants but not its siblings.
void UiSystem::Walk(Unit& unit, Object& object, WalkState state, bool unitRoot) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    Graphic* graphic = nullptr;
    RectClip* mask = nullptr;
    // The first component is the transform, which plays no part here.
    const auto components = object.Components().subspan(1);
    for (const auto& component : components) {
        Component* c = component.get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            // Leaves out the whole subtree, which WalkAll gives a unit of its own. The unit's own
            // root must not stop here, hence unitRoot.
            if (!unitRoot && canvas->OverrideSorting()) return;  // drawn on its own
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            unit.watches.push_back({group, 0, false});
            // The link to the enclosing group is stored before state.group moves on, so a parent's
            // index is smaller than its child's. RefreshAlphas depends on that order.
            unit.groups.push_back({group, state.group});
            state.group = static_cast<int>(unit.groups.size()) - 1;
            state.Apply(*group);
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            // One entry is made per object: the first enabled graphic counts, and further ones are
            // passed over. Masks are chosen the same way.
            if (graphic == nullptr) graphic = g;
        } else if (auto* m = dynamic_cast<RectClip*>(c)) {
            if (mask == nullptr) mask = m;
        }
    }
    if (graphic != nullptr) {
        graphic->SetCanvasScale(walkScale);
        const auto* shown = dynamic_cast<Mask*>(mask);
        // Added before the mask below narrows the clip, so a mask does not clip its own graphic. A
        // Mask that hides its graphic still gets an entry, marked as not drawn, which can take
        // raycasts.
        unit.entries.push_back({graphic, state.alpha, state.group, state.clip, state.clipped, state.blocksRaycasts,
                                shown == nullptr || shown->ShowMaskGraphic()});
    }
    if (mask != nullptr && object.Rect() != nullptr) {
        const base::Rect bounds = ScreenBounds(*object.Rect());
        // Nested masks can only shrink the clip: 0 to 100 inside 50 to 200 leaves 50 to 100.
        state.clip = state.clipped ? base::Rect::Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
        unit.watches.push_back({mask, object.GetTransform().WorldStamp(), true});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Object& child = *object.Child(i);
        // A bare object with nothing under it draws nothing: the empty rows of a long list.
        if (child.ChildCount() == 0 && child.Components().size() == 1) continue;
        Walk(unit, child, state, false);
    }
}

// Rebuilds one unit's draw list from its stored entries, without touching the tree.
void UiSystem::Emit(Unit& unit) {
    ++listsStamp;
    unit.list.Clear();
    const float height = static_cast<float>(screenHeight);
    const base::Rect screen{0, 0, static_cast<float>(screenWidth), height};
    const platform::TextureId white = Sprite::White()->Texture();
    for (const Entry& entry : unit.entries) {
        Graphic* g = entry.graphic.Get();
        if (g == nullptr || !entry.draws) continue;
        // Must precede the tests below, which read the pixels and bounds it brings up to date.
        g->RefreshPixels(entry.alpha, height);
        if (entry.alpha <= 0 || g->pixels.empty()) continue;
        if (!Overlaps(g->pixelBounds, entry.clipped ? entry.clip : screen)) continue;
        const platform::ClipRect clip = entry.clipped ? ToClipRect(entry.clip, height) : platform::ClipRect{};
        const MeshBuffer& mesh = g->mesh;
        const std::span<const platform::Vertex> pixels = g->pixels;
        const std::span<const std::uint32_t> indices = mesh.indices;
        for (std::size_t s = 0; s < mesh.sections.size(); ++s) {
            const MeshSection& section = mesh.sections[s];
            const bool last = s + 1 == mesh.sections.size();
            // Sections store only where they start, so each ends where the next begins. With
            // starts 0 and 8 and 12 vertices, the ranges are 0 to 8 and 8 to 12.
            const std::size_t vertexEnd = last ? pixels.size() : mesh.sections[s + 1].firstVertex;
            const std::size_t indexEnd = last ? indices.size() : mesh.sections[s + 1].firstIndex;
            unit.list.Append(section.untextured ? white : section.texture, clip,
                             pixels.subspan(section.firstVertex, vertexEnd - section.firstVertex),
                             indices.subspan(section.firstIndex, indexEnd - section.firstIndex), section.firstVertex);
        }
    }
    unit.list.Finish();
}

// Recomputes alphas in one forward pass, each group taking its parent's finished value. Groups of
// 0.5 and, inside it, 0.4 give 0.5 and 0.2. Raycast blocking is not renewed here, so a change to
// it needs a full walk.
void UiSystem::RefreshAlphas(Unit& unit) const {
    const Canvas* canvas = unit.canvas.Get();
    const float base = canvas == nullptr || canvas->IsRootCanvas() ? 1.0f : InheritedState(*canvas).alpha;
    std::vector<float> faded(unit.groups.size(), base);
    for (std::size_t i = 0; i < unit.groups.size(); ++i) {
        const GroupLink& link = unit.groups[i];
        const CanvasGroup* group = link.group.Get();
        const float above = link.parent < 0 ? base : faded[static_cast<std::size_t>(link.parent)];
        if (group == nullptr) {
            // A destroyed group passes on the alpha from above, so the groups linked to it still
            // get a value.
            faded[i] = above;
            continue;
        }
        faded[i] = group->IgnoreParentGroups() ? group->Alpha() : above * group->Alpha();
    }
    for (Entry& entry : unit.entries) entry.alpha = entry.group < 0 ? base : faded[static_cast<std::size_t>(entry.group)];
}

// Does the least work that suffices: a full walk if the entries are stale, otherwise new alphas
// after a fade, and a new list only for units whose pixels changed.
void UiSystem::BuildDrawLists() {
    if (NeedsWalk()) {
        WalkAll();
        return;
    }
    const bool faded = alphaVersion != fadedAlphaVersion;
    fadedAlphaVersion = alphaVersion;
    const float height = static_cast<float>(screenHeight);
    for (Unit& unit : units) {
        if (faded) RefreshAlphas(unit);
        bool changed = false;
        for (const Entry& entry : unit.entries) {
            // RefreshPixels stands before the || so that it runs for each drawn entry even after
            // one has changed. The graphic can be used without a null check because NeedsWalk has
            // just found them all alive.
            if (entry.draws) changed = entry.graphic->RefreshPixels(entry.alpha, height) || changed;
        }
        if (changed) Emit(unit);
    }
}

void UiSystem::Submit(platform::IRenderer& renderer) const {
    const Camera* camera = Camera::Main();
    renderer.BeginFrame(camera ? camera->backgroundColor : base::Color::Black());
    for (const Unit& unit : units) unit.list.Submit(renderer);
    renderer.EndFrame();
}

bool UiSystem::NeedsPresent(const platform::IRenderer& renderer, base::Color clear, bool changed) const {
    if (presents == 0 || renderer.Width() != presentedWidth || renderer.Height() != presentedHeight ||
        clear != presentedClear) {
        return true;
    }
    // The screen already shows exactly these lists.
    if (listsStamp == presentedStamp) return false;
    // Nothing changed since the last frame: show exactly where things came to rest.
    if (!changed) return true;
    // While things move, shifts too small to see are held back. Say stamp 7 is on screen and a
    // tiny move makes it 8: this frame is skipped, and the next one, with nothing changed,
    // presents 8.
    return !LooksAsPresented();
}

// Compares with the lists last presented, not with the previous frame, so a slow drift adds up
// until it reaches kUnseenShift and is shown. Colours and texture coordinates must match exactly.
bool UiSystem::LooksAsPresented() const {
    if (presentedLists.size() != units.size()) return false;
    const auto sameBatch = [](const DrawBatch& a, const DrawBatch& b) {
        return a.texture == b.texture && a.clip == b.clip && a.firstVertex == b.firstVertex &&
               a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
    };
    const auto sameLook = [](const platform::Vertex& a, const platform::Vertex& b) {
        return a.color == b.color && a.uv == b.uv && std::abs(a.position.x - b.position.x) < kUnseenShift &&
               std::abs(a.position.y - b.position.y) < kUnseenShift;
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const DrawList& now = units[i].list;
        const DrawList& shown = presentedLists[i];
        if (!std::equal(now.Batches().begin(), now.Batches().end(), shown.Batches().begin(), shown.Batches().end(),
                        sameBatch) ||
            !std::equal(now.Indices().begin(), now.Indices().end(), shown.Indices().begin(), shown.Indices().end()) ||
            !std::equal(now.Vertices().begin(), now.Vertices().end(), shown.Vertices().begin(),
                        shown.Vertices().end(), sameLook)) {
            return false;
        }
    }
    return true;
}

void UiSystem::OnDraw() {
    BuildDrawLists();
    // Comes before the renderer check, so the lists are built and reported ready even when there
    // is nothing to present them on.
    Application::Current().MarkDrawListReady();
    const bool changed = listsStamp != builtStamp;
    builtStamp = listsStamp;
    changedLastFrame = changed;
    platform::IRenderer* renderer = Application::Current().Platform().renderer;
    if (renderer == nullptr) return;
    const Camera* camera = Camera::Main();
    const base::Color clear = camera ? camera->backgroundColor : base::Color::Black();
    if (!NeedsPresent(*renderer, clear, changed)) return;
    Submit(*renderer);
    presentedStamp = listsStamp;
    presentedClear = clear;
    presentedWidth = renderer->Width();
    presentedHeight = renderer->Height();
    presentedLists.resize(units.size());
    // Copied because Emit overwrites the units' lists in place, and later frames need what was
    // really shown.
    for (std::size_t i = 0; i < units.size(); ++i) presentedLists[i] = units[i].list;
    ++presents;
}

std::size_t UiSystem::DrawCallCount() const {
    std::size_t count = 0;
    for (const Unit& unit : units) count += unit.list.Batches().size();
    return count;
}

// Collects hits from the topmost down by reading units and entries against the drawing order.
// Whether a graphic is enabled is asked now, but clips and raycast blocking are those of the last
// walk.
void UiSystem::RaycastAll(base::Vec2 point, std::vector<RaycastResult>& out) const {
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        for (auto entry = unit->entries.rbegin(); entry != unit->entries.rend(); ++entry) {
            Graphic* g = entry->graphic.Get();
            if (g == nullptr || !g->IsActiveAndEnabled() || !g->RaycastTarget() || !entry->blocksRaycasts) continue;
            if (entry->clipped && !entry->clip.Contains(point)) continue;
            if (!g->HitTest(point)) continue;
            out.push_back({g, &g->GetObject(), point});
        }
    }
}

// Stops at the first hit, which is the first one RaycastAll would list as long as both apply the
// same tests. A miss gives an empty result.
RaycastResult UiSystem::Raycast(base::Vec2 point) const {
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        for (auto entry = unit->entries.rbegin(); entry != unit->entries.rend(); ++entry) {
            Graphic* g = entry->graphic.Get();
            if (g == nullptr || !g->IsActiveAndEnabled() || !g->RaycastTarget() || !entry->blocksRaycasts) continue;
            if (entry->clipped && !entry->clip.Contains(point)) continue;
            if (g->HitTest(point)) return {g, &g->GetObject(), point};
        }
    }
    return {};
}

}  // namespace engine
