/*
 * Sets up a headless engine application in which UI tests place controls at known points and tap
 * them. Constructing UiApp puts the box fonts on the test platform, builds a new application on it
 * and installs the engine's types and systems, after which the static helpers can create objects.
 * The helpers stack: MakeButton builds on MakeImage, and that on MakeRect. TapCanvas turns a
 * canvas point into a screen point by adding x to 540 and taking y from 960, since y grows upwards
 * on the canvas and downwards on the screen: {0, 300} is tapped at (540, 660).
 */
#pragma once

#include "engine/register_types.h"

#include <memory>

#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_app.h"

namespace uitest {

/// Glyphs are boxes: half the pixel size wide (the advance too), ascent 4/5 and descent 1/5 of it.
class BoxFonts : public platform::IFontRasterizer {
public:
    std::map<platform::FontId, int> sizes;
    platform::FontId next = 1;
    // Counts calls rather than distinct glyphs: rasterizing the same letter twice adds two.
    int rasterized = 0;

    platform::FontId OpenFont(const std::string&, int pixelSize) override {
        sizes[next] = pixelSize;
        return next++;
    }
    void CloseFont(platform::FontId font) override { sizes.erase(font); }
    platform::FontMetrics Metrics(platform::FontId font) override {
        const int p = sizes[font];
        // The descent is derived from the ascent, so the two span exactly p even where the
        // division rounds: 12 gives 9 and -3.
        return {p * 4 / 5, p * 4 / 5 - p, p};
    }
    std::optional<platform::GlyphMetrics> Glyph(platform::FontId font, char32_t cp) override {
        const int p = sizes[font];
        if (cp == U' ') return platform::GlyphMetrics{0, 0, 0, 0, p / 2};
        return platform::GlyphMetrics{0, p / 2, 0, p * 4 / 5, p / 2};
    }
    int Kerning(platform::FontId, char32_t, char32_t) override { return 0; }
    std::optional<platform::Image> Rasterize(platform::FontId font, char32_t cp) override {
        // Glyph returns a value for every character, so m is used unchecked. At 20 pixels a letter
        // is a 10 × 16 opaque white box, and a space is 0 × 0 with no pixel data.
        const auto m = Glyph(font, cp);
        ++rasterized;
        platform::Image image;
        image.width = m->maxX - m->minX;
        image.height = m->maxY - m->minY;
        image.rgba.assign(static_cast<std::size_t>(image.width * image.height * 4), 255);
        return image;
    }
};

/// A headless application with the UI systems, a 1080 × 1920 screen and box fonts.
struct UiApp {
    // Declared before t so that it is destroyed after it: t's platform holds a pointer to it.
    BoxFonts fonts;
    test::TestApp t;
    std::shared_ptr<engine::Font> font = std::make_shared<engine::Font>();

    UiApp() {
        // An application that t already holds goes before its replacement is built, so the two
        // never exist together. The fonts are set in between, so the new one finds them from its
        // constructor on.
        t.app.reset();
        t.platform.fonts = &fonts;
        t.app = std::make_unique<engine::Application>(t.platform);
        engine::RegisterEngineTypes(t.app->Types());
        engine::InstallEngineSystems(*t.app, {t.files.AssetPath()});
        font->path = "box.ttf";
    }

    engine::UiSystem& Ui() { return *engine::UiSystem::Find(); }

    static engine::Object* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::Object* o = engine::Object::Create(name);
        o->AddComponent<engine::CanvasScaler>();
        o->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
        return o;
    }
    /// A rectangle of that size, centred on its parent at an offset, in canvas units.
    static engine::Object* MakeRect(const std::string& name, engine::Object* parent, base::Vec2 size, base::Vec2 at = {}) {
        engine::Object* o = engine::Object::Create(name, parent);
        o->Rect()->SetSizeDelta(size);
        o->Rect()->SetAnchoredPosition(at);
        return o;
    }
    static engine::Image* MakeImage(const std::string& name, engine::Object* parent, base::Vec2 size, base::Vec2 at = {}) {
        return MakeRect(name, parent, size, at)->AddComponent<engine::Image>();
    }
    /// A button that counts its clicks.
    static engine::Button* MakeButton(const std::string& name, engine::Object* parent, base::Vec2 size, base::Vec2 at,
                                      int& clicks) {
        engine::Image* image = MakeImage(name, parent, size, at);
        auto* button = image->GetObject().AddComponent<engine::Button>();
        // The counter is captured by reference and must stay alive for as long as the button can
        // be clicked.
        button->AddListener(button->GetLifetime(), [&clicks] { ++clicks; });
        return button;
    }
    /// A tap at a point in canvas units of a 1080 × 1920 canvas centred on the screen.
    void TapCanvas(base::Vec2 canvasPoint) { t.Tap({540 + canvasPoint.x, 960 - canvasPoint.y}); }
};

}  // namespace uitest
