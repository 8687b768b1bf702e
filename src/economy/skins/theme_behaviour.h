#pragma once

#include <memory>
#include <string>

#include "economy/skins/skins_manager_config.h"
#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"

namespace Vexmoor::Skins {

/// Base of the views that a skin dresses: one item id of one group, shown from the group's active
/// skin whenever it changes, or fixed to another skin for a preview.
class ThemeBehaviour : public engine::Component, public IThemeBehaviour {
public:
    const std::string& ID() const override { return id; }
    void ID(const std::string& value) override { id = value; }
    void NotifyThemeChanged() override { ApplyTheme(); }
    virtual SkinType ItemSkinType() const = 0;
    virtual void SetTheme(ThemeItem& item) = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    /// Shows the active skin's item, unless skins can't change yet or the view shows a preview.
    void ApplyTheme();
    /// Keeps what this view loaded in the active skin's item, when it caches and shows that skin.
    void SetPreloaded(const ThemeAsset& asset);
    /// Shows another skin's item from now on; later activations leave the view as it is.
    void OvverideSkin(const std::string& skinName);
    std::int32_t GroupID() const { return _groupID; }

    static void Describe(engine::TypeBuilder<ThemeBehaviour>& b);

protected:
    void LogKindMismatch(SkinType itemKind) const;
    /// Hands `show` the item's asset of type T: at once when the item holds it preloaded, else once
    /// its load completes. A load still on its way for an earlier skin is released first, so that it
    /// never lands after a later one.
    template <typename T, typename Show>
    void LoadAndShow(const ThemeItem& item, Show show);
    /// Forgets the load on its way, if any.
    void ReleaseLoad();

    std::shared_ptr<engine::AssetLoadOperation> _loadHandle;
    std::string id;
    std::int32_t _groupID = 0;
    bool _cachePreloadedAssets = false;
    bool _overridedSkin = false;
};

/// Colours every target on its object: a sprite renderer, a UI graphic, plain, mesh and rich texts,
/// a camera's background.
class ThemeColorBehaviour : public ThemeBehaviour {
public:
    SkinType ItemSkinType() const override { return SkinType::Color; }
    void SetTheme(ThemeItem& item) override;
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<ThemeColorBehaviour>& b);

private:
    void FindTargets();

    bool targetsFound = false;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Graphic> _graphic;
    engine::Ref<engine::Text> _textComponent;
    engine::Ref<engine::TextMesh> _textMesh;
    engine::Ref<engine::RichText> _richTextUI;
    engine::Ref<engine::Camera> _camera;
};

/// Shows the item's picture on a UI image, as its sprite or as its override sprite.
class ThemeImageBehaviour : public ThemeBehaviour {
public:
    SkinType ItemSkinType() const override { return SkinType::Image; }
    void SetTheme(ThemeItem& item) override;
    /// Forgets the load in flight.
    void Clear();
    void OnCreated() override;
    void OnDestroyed() override { Clear(); }
    static void Describe(engine::TypeBuilder<ThemeImageBehaviour>& b);

private:
    void Show(const std::shared_ptr<engine::Sprite>& sprite);

    bool _override = false;
    engine::Ref<engine::Image> _image;
};

/// Sets the item's typeface: on the plain and mesh texts as one half, on the rich interface and
/// rich mesh texts as the other; each half has its own load, so neither cancels the other's.
class ThemeFontBehavior : public ThemeBehaviour {
public:
    SkinType ItemSkinType() const override { return SkinType::Font; }
    void SetTheme(ThemeItem& item) override;
    /// Forgets both loads in flight.
    void Clear();
    void OnCreated() override;
    void OnDestroyed() override { Clear(); }
    static void Describe(engine::TypeBuilder<ThemeFontBehavior>& b);

private:
    void FindTargets();
    void SetPlainFont(const ThemeItem& item);
    void SetRichFont(const ThemeItem& item);
    static void Release(std::shared_ptr<engine::AssetLoadOperation>& handle);

    bool targetsFound = false;
    engine::Ref<engine::Text> _textComponent;
    engine::Ref<engine::TextMesh> _textMesh;
    engine::Ref<engine::RichText> _richTextUI;
    engine::Ref<engine::RichTextMesh> _richText3D;
    std::shared_ptr<engine::AssetLoadOperation> _loadRichFontHandle;
};

/// Shows the item's picture on a sprite renderer among the scene's objects.
class ThemeSpriteRendererBehaviour : public ThemeBehaviour {
public:
    SkinType ItemSkinType() const override { return SkinType::Image; }
    void SetTheme(ThemeItem& item) override;
    void OnCreated() override;
    void OnDestroyed() override { ReleaseLoad(); }
    static void Describe(engine::TypeBuilder<ThemeSpriteRendererBehaviour>& b);

private:
    void Show(const std::shared_ptr<engine::Sprite>& sprite);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

/// Gives the item's material to every target on its object: the scene renderer, the UI graphic,
/// and the rich interface and rich mesh texts.
class ThemeMaterialBehaviour : public ThemeBehaviour {
public:
    SkinType ItemSkinType() const override { return SkinType::Material; }
    void SetTheme(ThemeItem& item) override;
    /// Forgets the load in flight.
    void Clear();
    void OnCreated() override;
    void OnDestroyed() override { Clear(); }
    static void Describe(engine::TypeBuilder<ThemeMaterialBehaviour>& b);

private:
    void FindTargets();
    void Apply(const std::shared_ptr<engine::Material>& material);

    bool targetsFound = false;
    engine::Ref<engine::Graphic> uiRenderer;
    engine::Ref<engine::Graphic> renderer;  // a sprite or mesh renderer among the scene's objects
    engine::Ref<engine::RichText> richTextUI;
    engine::Ref<engine::RichTextMesh> richText3D;
};

/// Places a copy of the item's object template under its own object, replacing the last one.
class ThemeTemplateBehaviour : public ThemeBehaviour {
public:
    SkinType ItemSkinType() const override { return SkinType::Template; }
    void SetTheme(ThemeItem& item) override;
    /// Removes the copy shown and stops a load in flight.
    void Clear();
    engine::Object* Instance() const { return instantiatedObj.Get(); }
    void OnDestroyed() override { Clear(); }
    static void Describe(engine::TypeBuilder<ThemeTemplateBehaviour>& b);

private:
    engine::Routine LoadingRoutine(std::string address);

    engine::Ref<engine::Object> instantiatedObj;
    engine::RoutineHandle loading;
    std::shared_ptr<engine::InstantiateOperation> pending;
};

}  // namespace Vexmoor::Skins
