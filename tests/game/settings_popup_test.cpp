/*
 * Opens a settings popup from an in-memory template through a PopupsManager and checks that its
 * switches mirror and change the music, sound and vibration settings. The fixture puts the
 * template and an empty manager configuration into the test app's files before it creates the
 * manager, so tests set the stored values first and then call Open(). Music ends in a counting
 * fake, sound in the real service, and vibration passes through Prefs to Haptics. The last test
 * opens no popup and covers the component that applies the stored vibration choice at start-up.
 */
#include "game/popups/settings_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/haptics/haptics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "framework/audio/music_service.h"
#include "framework/audio/sound_service.h"
#include "tests/game/kit_fixture.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Words::Testing {
namespace {

using engine::Object;
using Glyphweave::SettingsPopup;

/// Switches kept in memory, counting the changes it is told.
class FakeMusic : public Service, public Audio::IMusicService {
public:
    bool on = true;
    // Counts every call to the setter, even one that repeats the current value, so zero proves
    // that opening the popup never called it.
    int changes = 0;
    bool IsMusicToggle() override { return on; }
    void SetMusicToogle(bool enable) override {
        on = enable;
        ++changes;
    }
    void Pause() override {}
    void Play() override {}
    void StartPlaylist(const std::string&, std::function<void()>) override {}
    bool IsLoaded() const override { return true; }
    void Load() override {}
    static void Describe(engine::TypeBuilder<FakeMusic>& b) {
        b.Base<Service>();
        // Binds the fake to the interface; the popup's music switch reaches it although no test
        // hands it over.
        b.Attribute(BindAs<Audio::IMusicService>());
    }
};

// A settings popup whose switches jump, with one row each.
constexpr const char* kTemplate = R"({ "active": false,
  "components": [{ "type": "Canvas" }, { "type": "SettingsPopup", "PopupUniqueID": "Settings",
    "musicToggle": "Music", "soundToggle": "Sound", "vibrationToggle": "Vibration" }],
  "children": [
    { "name": "Music", "components": [{ "type": "Image" }, { "type": "ToggleSlider", "handle": "Music/Knob", "handleSlideArea": "Music" }],
      "children": [{ "name": "Knob" }] },
    { "name": "Sound", "components": [{ "type": "Image" }, { "type": "ToggleSlider", "handle": "Sound/Knob", "handleSlideArea": "Sound" }],
      "children": [{ "name": "Knob" }] },
    { "name": "Vibration", "components": [{ "type": "Image" }, { "type": "ToggleSlider", "handle": "Vibration/Knob", "handleSlideArea": "Vibration" }],
      "children": [{ "name": "Knob" }] }
  ] })";

struct SettingsTest : ::testing::Test {
    KitApp kit;
    test::TestApp& t = kit.t;
    FakeMusic* music = nullptr;
    Audio::SoundService* sound = nullptr;
    UI::PopupsManager* popups = nullptr;

    SettingsTest() {
        t.app->Types().Register<FakeMusic>();
        t.files.Put("assets/ServiceConfigs/PopupsManager.json", "{}");
        t.files.Put("assets/Popups/Settings.json", kTemplate);
        music = Object::Create("Music")->AddComponent<FakeMusic>();
        sound = Object::Create("Sound")->AddComponent<Audio::SoundService>();
        popups = Object::Create("Popups")->AddComponent<UI::PopupsManager>();
        t.Step();
    }
    // Showing is asynchronous, so two frames pass before the current popup is looked up. The cast
    // gives null when that popup is of another type, which is why callers assert on the result
    // first.
    SettingsPopup* Open() {
        popups->ShowPopupAsync(POPUP::Settings, UI::PopupShow::STACK);
        t.Step(2);
        return dynamic_cast<SettingsPopup*>(popups->GetCurrentPopup());
    }
};

TEST_F(SettingsTest, OpeningShowsTheStoredSettingsAndChangesNone) {
    // Both start off, so a popup that merely showed its switches as on would fail; the vibration
    // key stays unset.
    music->on = false;
    sound->SetSoundToogle(false);
    SettingsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->musicToggle->IsOn());
    EXPECT_FALSE(popup->soundToggle->IsOn());
    EXPECT_TRUE(popup->vibrationToggle->IsOn()) << "nothing stored counts as on";
    // The template names no notifications switch, so this reference stays null and the popup has
    // to work without it.
    EXPECT_EQ(popup->notificationsToggle.Get(), nullptr);
    EXPECT_EQ(music->changes, 0);
    EXPECT_FALSE(engine::Prefs::HasKey(SettingsPopup::VIBRATIONS_ENABLED)) << "nothing written until it is moved";

    popup->musicToggle->Toggle();
    popup->soundToggle->Toggle();
    EXPECT_TRUE(music->on);
    EXPECT_EQ(music->changes, 1);
    EXPECT_TRUE(sound->IsSoundToogle());
}

TEST_F(SettingsTest, TheVibrationSwitchStoresOneOrZeroAndTheHapticsFollowIt) {
    struct Case {
        int stored;
        bool shown;
    };
    // Only a stored 1 counts as on. With 7 the switch shows off, so one toggle turns it on and
    // replaces the 7 with 1.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{7, false}}) {
        engine::Prefs::SetInt(SettingsPopup::VIBRATIONS_ENABLED, c.stored);
        SettingsPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->vibrationToggle->IsOn(), c.shown) << c.stored;
        EXPECT_EQ(engine::Haptics::Enabled(), c.shown) << c.stored;
        popup->vibrationToggle->Toggle();
        EXPECT_EQ(engine::Prefs::GetInt(SettingsPopup::VIBRATIONS_ENABLED), c.shown ? 0 : 1) << c.stored;
        EXPECT_EQ(engine::Haptics::Enabled(), !c.shown) << "turning vibrations off stops them, and on starts them";
        popups->CloseAllPopups();
        // Gives the close time to finish before the next round stores another value and opens the
        // popup again.
        t.StepSeconds(1);
    }
}

TEST(VibrationsSetting, TheStoredChoiceHoldsFromStartUpBeforeAnyPopupOpens) {
    for (const int stored : {0, 1}) {
        KitApp kit;
        engine::Prefs::SetInt(SettingsPopup::VIBRATIONS_ENABLED, stored);
        // Haptics start on, so with 0 stored the component itself has to turn them off.
        engine::Haptics::SetEnabled(true);
        Object::Create("VibrationsSetting")->AddComponent<Glyphweave::VibrationsSetting>();
        kit.t.Step(3);
        EXPECT_EQ(engine::Haptics::Enabled(), stored == 1);
    }
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
