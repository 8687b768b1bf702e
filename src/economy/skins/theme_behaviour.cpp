/*
 * Dresses scene and UI components with items of the active skin. Enabling a view registers it and
 * runs ApplyTheme, which finds the item for the view's id and group, checks its kind and hands it
 * to the subclass's SetTheme. Views that need an asset show a preloaded one at once, or load it
 * asynchronously and then offer it to SetPreloaded for later use. OvverideSkin instead picks the
 * item by skin name and sets _overridedSkin, after which ApplyTheme and SetPreloaded return early.
 * SetTheme may run before OnCreated, so targets are also looked up on demand.
 */
#include "economy/skins/theme_behaviour.h"

#include "base/log.h"
#include "economy/skins/skins_manager.h"

namespace Vexmoor::Skins {
namespace {

// Reads the kind from the alternative the variant holds. An asset that is none of the four takes
// the fallback, so in SetPreloaded it agrees with the item by definition and only the comparison
// with ItemSkinType can still reject it.
SkinType KindOf(const ThemeAsset& asset, SkinType fallback) {
    if (std::holds_alternative<std::shared_ptr<engine::Sprite>>(asset)) return SkinType::Image;
    if (std::holds_alternative<std::shared_ptr<engine::Font>>(asset)) return SkinType::Font;
    if (std::holds_alternative<engine::Ref<engine::Object>>(asset)) return SkinType::Template;
    if (std::holds_alternative<std::shared_ptr<engine::Material>>(asset)) return SkinType::Material;
    return fallback;
}

// Null covers two cases: the item holds another alternative, or it holds a pointer to T that is
// empty. Callers treat both as "not preloaded" and start a load.
template <typename T>
std::shared_ptr<T> Preloaded(const ThemeItem& item) {
    const auto* asset = std::get_if<std::shared_ptr<T>>(&item.PreloadAsset);
    return asset ? *asset : nullptr;
}

}  // namespace

void ThemeBehaviour::Describe(engine::TypeBuilder<ThemeBehaviour>& b) {
    b.Field("id", &ThemeBehaviour::id);
    b.Field("_groupID", &ThemeBehaviour::_groupID);
    b.Field("_cachePreloadedAssets", &ThemeBehaviour::_cachePreloadedAssets);
}

void ThemeBehaviour::OnEnabled() {
    SkinsManager::Register(*this);
    // Applied on each enable, not only the first: a disabled view is unregistered and may still
    // wear an earlier skin.
    ApplyTheme();
}

void ThemeBehaviour::OnDisabled() { SkinsManager::UnRegister(*this); }

void ThemeBehaviour::LogKindMismatch(SkinType itemKind) const {
    base::Log::Error("[ThemeBehaviour] The theme id \"{}\" is set to type \"{}\" but we were expecting it to be \"{}\"", id,
                     ToString(itemKind), ToString(ItemSkinType()));
}

void ThemeBehaviour::ApplyTheme() {
    if (!SkinsManager::IsCanChangeTheme() || _overridedSkin) return;
    ThemeItem* item = nullptr;
    const ItemId* itemId = nullptr;
    // A true result must come with both pointers set, since they are dereferenced below without a
    // further test.
    if (!SkinsManager::GetSkinItem(id, _groupID, item, itemId)) {
        base::Log::Error("[ThemeBehaviour] No theme item \"{}\" in group {} for \"{}\"", id, _groupID, GetObject().Path());
        return;
    }
    // Compared before SetTheme because subclasses read the item as their own kind. An item of kind
    // Font on an image view, for example, is logged and the view keeps its present look.
    if (itemId->skinType != ItemSkinType()) {
        LogKindMismatch(itemId->skinType);
        return;
    }
    SetTheme(*item);
}

// Emptying the handle after Release makes a second call do nothing, so a new load and a later
// destruction can both call this.
void ThemeBehaviour::ReleaseLoad() {
    if (!_loadHandle) return;
    _loadHandle->Release();
    _loadHandle.reset();
}

template <typename T, typename Show>
void ThemeBehaviour::LoadAndShow(const ThemeItem& item, Show show) {
    ReleaseLoad();
    if (auto asset = Preloaded<T>(item)) {
        show(asset);
        return;
    }
    // The handle stays set after the load completes as well; the next LoadAndShow or ReleaseLoad
    // releases it.
    _loadHandle = engine::Assets::Current().LoadAsync<T>(item.GetResourcesPath());
    // `show` is copied into the callback because it runs after this call has returned. Callers
    // must therefore not let it capture their locals by reference.
    _loadHandle->OnCompleted(GetLifetime(), [this, show](engine::AssetLoadOperation& load) {
        auto asset = load.Result<T>();
        // A failed load leaves the earlier look in place and stores nothing.
        if (!asset) return;
        show(asset);
        SetPreloaded(asset);
    });
}

void ThemeBehaviour::SetPreloaded(const ThemeAsset& asset) {
    // What a preview loaded belongs to another skin: it never dresses the active one.
    if (!_cachePreloadedAssets || _overridedSkin) return;
    // The callback keeps no item, so it is looked up again and the asset goes to the skin active
    // now. This relies on a load for an earlier skin being released before it completes.
    ThemeItem* item = nullptr;
    const ItemId* itemId = nullptr;
    if (!SkinsManager::GetSkinItem(id, _groupID, item, itemId)) return;
    const SkinType kind = KindOf(asset, itemId->skinType);
    // The asset, the item and the view must agree. A sprite for an Image item on an image view is
    // stored; a font for that same item gives Font against Image, so it is logged and dropped.
    if (kind != itemId->skinType || kind != ItemSkinType()) {
        LogKindMismatch(itemId->skinType);
        return;
    }
    item->PreloadAsset = asset;
}

void ThemeBehaviour::OvverideSkin(const std::string& skinName) {
    // An unknown skin returns before the flag is set, so the view goes on following the active
    // skin.
    ThemeItem* item = SkinsManager::GetSkinItem(id, _groupID, skinName);
    if (item == nullptr) {
        base::Log::Warning("ThemeBehaviour theme item={} or theme={}not founded", id, skinName);
        return;
    }
    // Set before SetTheme, because a load started there ends in SetPreloaded, which must see the
    // flag or it would store the preview's asset in the active skin's item.
    _overridedSkin = true;
    SetTheme(*item);
}

// ---- colour ----

void ThemeColorBehaviour::Describe(engine::TypeBuilder<ThemeColorBehaviour>& b) { b.Base<ThemeBehaviour>(); }

void ThemeColorBehaviour::OnCreated() { FindTargets(); }

void ThemeColorBehaviour::FindTargets() {
    // Records that the search ran, not that it found anything. Absent components leave empty
    // references, which SetTheme skips, and a component added later is not picked up by it.
    targetsFound = true;
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    _graphic = GetComponent<engine::Graphic>();
    _textComponent = GetComponent<engine::Text>();
    _textMesh = GetComponent<engine::TextMesh>();
    _richTextUI = GetComponent<engine::RichText>();
    _camera = GetComponent<engine::Camera>();
}

void ThemeColorBehaviour::SetTheme(ThemeItem& item) {
    // A preview may be set up by its shop element before this view's own creation call.
    if (!targetsFound) FindTargets();
    // A colour needs no load: it is applied within this call, so nothing has to be released on
    // destruction.
    const base::Color color = item.GetColor();
    if (auto* sprite = _spriteRenderer.Get()) sprite->SetColor(color);
    if (auto* graphic = _graphic.Get()) graphic->SetColor(color);
    if (auto* text = _textComponent.Get()) text->SetColor(color);
    if (auto* mesh = _textMesh.Get()) mesh->SetColor(color);
    if (auto* rich = _richTextUI.Get()) rich->SetColor(color);
    if (auto* camera = _camera.Get()) camera->backgroundColor = color;
}

// ---- image ----

void ThemeImageBehaviour::Describe(engine::TypeBuilder<ThemeImageBehaviour>& b) {
    b.Base<ThemeBehaviour>();
    b.Field("_override", &ThemeImageBehaviour::_override);
    b.Field("_image", &ThemeImageBehaviour::_image);
}

void ThemeImageBehaviour::OnCreated() {
    // An image already assigned through the described field wins; the component on the same object
    // is only the fallback.
    if (!_image) _image = GetComponent<engine::Image>();
    if (!_image) base::Log::Error("[ThemeBehaviour] \"{}\" has no image to dress", GetObject().Path());
}

void ThemeImageBehaviour::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    // Looked up again because a preview can get here before OnCreated.
    if (!_image) _image = GetComponent<engine::Image>();
    engine::Image* image = _image.Get();
    if (image == nullptr) return;
    if (_override) image->SetOverrideSprite(sprite);
    else image->SetSprite(sprite);
}

void ThemeImageBehaviour::Clear() { ReleaseLoad(); }

void ThemeImageBehaviour::SetTheme(ThemeItem& item) {
    LoadAndShow<engine::Sprite>(item, [this](const std::shared_ptr<engine::Sprite>& sprite) { Show(sprite); });
}

// ---- font ----

void ThemeFontBehavior::Describe(engine::TypeBuilder<ThemeFontBehavior>& b) { b.Base<ThemeBehaviour>(); }

void ThemeFontBehavior::OnCreated() { FindTargets(); }

void ThemeFontBehavior::FindTargets() {
    targetsFound = true;
    _textComponent = GetComponent<engine::Text>();
    _textMesh = GetComponent<engine::TextMesh>();
    _richTextUI = GetComponent<engine::RichText>();
    _richText3D = GetComponent<engine::RichTextMesh>();
}

// Takes the handle by reference so that the reset empties the member itself. The base's
// _loadHandle serves the plain half and _loadRichFontHandle the rich one.
void ThemeFontBehavior::Release(std::shared_ptr<engine::AssetLoadOperation>& handle) {
    if (!handle) return;
    handle->Release();
    handle.reset();
}

void ThemeFontBehavior::Clear() {
    Release(_loadHandle);
    Release(_loadRichFontHandle);
}

void ThemeFontBehavior::SetTheme(ThemeItem& item) {
    if (!targetsFound) FindTargets();
    // A half without targets starts no load. An object with both halves and no preloaded font
    // starts two loads of the same path, each with its own handle.
    if (_textComponent || _textMesh) SetPlainFont(item);
    if (_richTextUI || _richText3D) SetRichFont(item);
}

void ThemeFontBehavior::SetPlainFont(const ThemeItem& item) {
    // Only this half's own load: releasing the other's would leave the rich text unchanged.
    Release(_loadHandle);
    if (auto font = Preloaded<engine::Font>(item)) {
        if (auto* text = _textComponent.Get()) text->SetFont(font);
        if (auto* mesh = _textMesh.Get()) mesh->SetFont(font);
        return;
    }
    _loadHandle = engine::Assets::Current().LoadAsync<engine::Font>(item.GetResourcesPath());
    _loadHandle->OnCompleted(GetLifetime(), [this](engine::AssetLoadOperation& load) {
        auto font = load.Result<engine::Font>();
        if (!font) return;
        if (auto* text = _textComponent.Get()) text->SetFont(font);
        else if (auto* mesh = _textMesh.Get()) mesh->SetFont(font);
        SetPreloaded(font);
    });
}

// LoadAndShow can't serve here: it tracks its load in _loadHandle, so it would release the plain
// half's load and leave those texts in the old typeface.
void ThemeFontBehavior::SetRichFont(const ThemeItem& item) {
    Release(_loadRichFontHandle);
    auto show = [this](const std::shared_ptr<engine::Font>& font) {
        if (auto* rich = _richTextUI.Get()) rich->SetFont(font);
        if (auto* rich = _richText3D.Get()) rich->SetFont(font);
    };
    if (auto font = Preloaded<engine::Font>(item)) {
        show(font);
        return;
    }
    _loadRichFontHandle = engine::Assets::Current().LoadAsync<engine::Font>(item.GetResourcesPath());
    _loadRichFontHandle->OnCompleted(GetLifetime(), [this, show](engine::AssetLoadOperation& load) {
        auto font = load.Result<engine::Font>();
        if (!font) return;
        show(font);
        SetPreloaded(font);
    });
}

// ---- sprite renderer ----

void ThemeSpriteRendererBehaviour::Describe(engine::TypeBuilder<ThemeSpriteRendererBehaviour>& b) {
    b.Base<ThemeBehaviour>();
    b.Field("_spriteRenderer", &ThemeSpriteRendererBehaviour::_spriteRenderer);
}

void ThemeSpriteRendererBehaviour::OnCreated() {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!_spriteRenderer) base::Log::Error("[ThemeBehaviour] \"{}\" has no sprite renderer to dress", GetObject().Path());
}

void ThemeSpriteRendererBehaviour::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Without a target the sprite is not shown, but LoadAndShow still offers it to SetPreloaded.
    if (engine::SpriteRenderer* target = _spriteRenderer.Get()) target->SetSprite(sprite);
}

void ThemeSpriteRendererBehaviour::SetTheme(ThemeItem& item) {
    LoadAndShow<engine::Sprite>(item, [this](const std::shared_ptr<engine::Sprite>& sprite) { Show(sprite); });
}

// ---- material ----

void ThemeMaterialBehaviour::Describe(engine::TypeBuilder<ThemeMaterialBehaviour>& b) { b.Base<ThemeBehaviour>(); }

void ThemeMaterialBehaviour::OnCreated() {
    FindTargets();
    if (!renderer) base::Log::Error("[ThemeBehaviour] \"{}\" has no renderer to dress", GetObject().Path());
}

// A sprite renderer is preferred and a mesh renderer is tried only when there is none. Both
// convert to engine::Graphic, so one field can hold either.
void ThemeMaterialBehaviour::FindTargets() {
    targetsFound = true;
    engine::Graphic* sceneRenderer = GetComponent<engine::SpriteRenderer>();
    if (sceneRenderer == nullptr) sceneRenderer = GetComponent<engine::MeshRenderer>();
    renderer = sceneRenderer;
    uiRenderer = GetComponent<engine::Graphic>();
    richTextUI = GetComponent<engine::RichText>();
    richText3D = GetComponent<engine::RichTextMesh>();
}

void ThemeMaterialBehaviour::Apply(const std::shared_ptr<engine::Material>& material) {
    if (auto* target = renderer.Get()) target->SetMaterial(material);
    if (auto* target = uiRenderer.Get()) target->SetMaterial(material);
    if (auto* target = richTextUI.Get()) target->SetMaterial(material);
    if (auto* target = richText3D.Get()) target->SetMaterial(material);
}

void ThemeMaterialBehaviour::Clear() { ReleaseLoad(); }

void ThemeMaterialBehaviour::SetTheme(ThemeItem& item) {
    // Must come before LoadAndShow, which applies a preloaded material before it returns.
    if (!targetsFound) FindTargets();
    LoadAndShow<engine::Material>(item,
                                  [this](const std::shared_ptr<engine::Material>& material) { Apply(material); });
}

// ---- template ----

void ThemeTemplateBehaviour::Describe(engine::TypeBuilder<ThemeTemplateBehaviour>& b) { b.Base<ThemeBehaviour>(); }

void ThemeTemplateBehaviour::Clear() {
    // Stopped first, so that the routine can't resume and claim a copy this call is giving up. It
    // then never reaches its own reset of `pending`, which is why that is handled below.
    StopRoutine(loading);
    // A copy still on its way is removed when it arrives, so quick changes leave one copy only.
    if (pending && !pending->IsDone()) {
        pending->OnCompleted(GetLifetime(), [](engine::InstantiateOperation& late) {
            if (engine::Object* stray = late.Result()) engine::Assets::Current().ReleaseInstance(stray);
        });
    }
    pending.reset();
    if (engine::Object* instance = instantiatedObj.Get()) engine::Assets::Current().ReleaseInstance(instance);
    instantiatedObj = nullptr;
}

void ThemeTemplateBehaviour::SetTheme(ThemeItem& item) {
    const auto* prototype = std::get_if<engine::Ref<engine::Object>>(&item.PreloadAsset);
    // The stored reference may point to an object that is gone; the view then takes the loading
    // path below.
    if (prototype != nullptr && prototype->Get() != nullptr) {
        Clear();
        engine::Object* copy = engine::Object::Instantiate(*prototype->Get(), &GetObject());
        // Angles and position are zeroed so that the copy sits at the view's own origin; its scale
        // is left as the template has it.
        copy->GetTransform().SetLocalEulerAngles({});
        copy->GetTransform().SetLocalPosition({});
        instantiatedObj = copy;
        return;
    }
    // Has to precede StartRoutine: Clear stops whatever `loading` holds, which would otherwise be
    // the new routine.
    Clear();
    loading = StartRoutine(LoadingRoutine(item.GetResourcesPath()));
}

// The address is taken by value because it is used again after the wait, when the caller's string
// may no longer exist.
engine::Routine ThemeTemplateBehaviour::LoadingRoutine(std::string address) {
    // Made under the view, so that a copy whose view is gone never lingers in the scene.
    pending = engine::Assets::Current().InstantiateAsync(address, &GetObject());
    co_await engine::WaitFor{pending.get()};
    engine::Object* instance = pending->Result();
    // Reset before the null test, so a failed load leaves no finished operation behind for Clear.
    pending.reset();
    if (instance == nullptr) co_return;
    instantiatedObj = instance;
    // What is cached is the template, not `instance`, which Clear releases at the next change.
    // Once it is stored, a later SetTheme can copy it without waiting.
    if (engine::Object* prototype = engine::Assets::Current().LoadTemplate(address)) {
        SetPreloaded(engine::Ref<engine::Object>(prototype));
    }
}

}  // namespace Vexmoor::Skins
