/*
 * Gathers text labels from the joined components in each layout pass and shows them through reused
 * Text objects on an overlay canvas. OnLayout opens the pass and calls OnGui on the enabled
 * members, whose Label calls fill the list; label i then goes to pool entry i, and leftover
 * entries are switched off. The pool and the canvas are held by Ref, so one that was destroyed is
 * noticed and made again.
 */
#include "engine/ui/immediate_gui.h"

#include <algorithm>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Above every canvas the game makes.
constexpr int kOverlayOrder = 30000;
const char* const kRegular = "fonts/Quicksand-Medium";
const char* const kBold = "fonts/Quicksand-Bold";

std::shared_ptr<Font> FontFor(bool bold) {
    Assets* assets = Application::Current().FindSystem<Assets>();
    const char* address = bold ? kBold : kRegular;
    // Looked up before loading, so a missing font gives null and no load is tried.
    if (assets == nullptr || !assets->FindAddress(address, std::vector<std::string>{".ttf"})) return nullptr;
    return assets->Load<Font>(address);
}

}  // namespace

ImmediateGui* ImmediateGui::Find() {
    return Application::Exists() ? Application::Current().FindSystem<ImmediateGui>() : nullptr;
}

void ImmediateGui::Join(Component& component) {
    ImmediateGui* gui = Find();
    if (gui == nullptr) return;
    // A second entry for the same component would draw its labels twice in each pass.
    if (std::none_of(gui->members.begin(), gui->members.end(),
                     [&component](const Ref<Component>& m) { return m.Get() == &component; })) {
        gui->members.emplace_back(&component);
    }
}

void ImmediateGui::Leave(Component& component) {
    if (ImmediateGui* gui = Find()) {
        // References whose component is already gone are swept out along the way.
        std::erase_if(gui->members, [&component](const Ref<Component>& m) { return !m || m.Get() == &component; });
    }
}

void ImmediateGui::Label(const base::Rect& rect, const std::string& text, const GuiStyle& style) {
    ImmediateGui* gui = Find();
    if (gui == nullptr || !gui->inPass) return;
    gui->labels.push_back({rect, text, style});
}

const std::vector<GuiLabel>& ImmediateGui::Shown() {
    // Static, so that the returned reference stays valid after the call when there is no system.
    static const std::vector<GuiLabel> none;
    const ImmediateGui* gui = Find();
    return gui != nullptr ? gui->labels : none;
}

Object* ImmediateGui::Overlay() {
    if (Object* made = overlay.Get()) return made;
    Object* root = Object::Create("ImmediateGui");
    Object::KeepAcrossSceneLoads(root);
    auto* scaler = root->AddComponent<CanvasScaler>();
    // One canvas unit must equal one screen pixel, because label rectangles are given in pixels.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    root->AddComponent<Canvas>()->SetSortingOrder(kOverlayOrder);
    overlay = root;
    return root;
}

void ImmediateGui::Show(std::size_t index, const GuiLabel& label) {
    // Each turn appends one text or replaces the dead one at the index, until that entry is live.
    // Index 2 with an empty pool makes three.
    while (pool.size() <= index || !pool[index]) {
        Object* holder = Object::Create("Label", Overlay());
        holder->Rect()->SetAnchors({0, 1}, {0, 1});
        holder->Rect()->SetPivot({0, 1});
        auto* text = holder->AddComponent<Text>();
        // The labels lie over the game's canvases and must not catch presses meant for the
        // controls beneath.
        text->SetRaycastTarget(false);
        if (pool.size() <= index) pool.emplace_back(text);
        else pool[index] = text;
    }
    Text& text = *pool[index];
    text.GetObject().SetActive(true);
    RectTransform& rect = *text.GetObject().Rect();
    // Label y grows downwards from the top of the screen and anchored y upwards from the same
    // corner, so 40 becomes -40.
    rect.SetAnchoredPosition({label.rect.x, -label.rect.y});
    rect.SetSizeDelta({label.rect.width, label.rect.height});
    text.SetFontSize(label.style.fontSize);
    text.SetColor(label.style.color);
    if (!text.GetFont()) text.SetFont(FontFor(label.style.bold));
    text.SetText(label.text);
}

void ImmediateGui::OnLayout() {
    std::erase_if(members, [](const Ref<Component>& m) { return !m; });
    labels.clear();
    inPass = true;
    // Loops over a copy, since OnGui may make components join or leave and so change members.
    for (const Ref<Component>& m : std::vector<Ref<Component>>(members)) {
        Component* c = m.Get();
        auto* drawer = dynamic_cast<IImmediateGui*>(c);
        if (c == nullptr || drawer == nullptr || !c->IsActiveAndEnabled()) continue;
        // A drawer that throws a standard exception is logged and the others still run. Labels it
        // added before the throw are shown.
        try {
            drawer->OnGui();
        } catch (const std::exception& e) {
            base::Log::Error("The GUI pass of \"{}\" failed: {}", c->Name(), e.what());
        }
    }
    inPass = false;
    if (labels.empty() && pool.empty()) return;
    for (std::size_t i = 0; i < labels.size(); ++i) Show(i, labels[i]);
    // After ten labels last time and seven now, entries 7 to 9 are hidden but kept for later
    // passes.
    for (std::size_t i = labels.size(); i < pool.size(); ++i) {
        if (Text* unused = pool[i].Get()) unused->GetObject().SetActive(false);
    }
}

}  // namespace engine
