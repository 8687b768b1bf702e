/*
 * Teaches the asset system to load sprites, fonts and materials by file ending, then adds three UI
 * systems to the application. Without an asset system the loaders are skipped, but the three
 * systems are still added.
 */
#include "engine/assets/assets.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/text/font.h"
#include "engine/ui/event_system.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InstallUiSystems(Application& app) {
    if (Assets* assets = app.FindSystem<Assets>()) {
        assets->RegisterLoader<Sprite>({".png"}, &LoadSprite);
        assets->RegisterLoader<Font>({".ttf", ".otf"}, &LoadFont);
        assets->RegisterLoader<Material>({".material.json"}, &LoadMaterial);
    }
    app.AddSystem<EventSystem>();
    app.AddSystem<UiSystem>();
    app.AddSystem<ImmediateGui>();
}

}  // namespace engine
