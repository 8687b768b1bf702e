/*
 * Plays the configured effects and music through the services described in the start-up scene and
 * judges them by clip length, by the objects they create and by measured loudness. ShippedAudio
 * builds an application over a loopback device and reads the two service objects out of the
 * scene's JSON. Game frames and sound advance separately: a step runs the services, and Listen
 * then draws the next stretch of mixed samples from the device. The tests therefore step a frame
 * after a change before they listen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game.h"
#include "desktop/openal_audio_device.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/register_types.h"
#include "engine/scene/object_reader.h"
#include "engine/ui/selectable.h"
#include "framework/audio/music_service.h"
#include "framework/audio/sound_service.h"
#include "tests/support/test_app.h"

namespace {

/// Every effect id that the game plays, and the one its sounding buttons carry.
const std::vector<std::string> kPlayedIds{
    "letter-selected", "word-already-found", "word-invalid", "word_extra", "word_extra_1", "word_extra_2",
    "word_extra_3", "word_extra_4", "hint_random_used", "hint_multi_used", "hint_target_used", "coins-awarded",
    "coins_added", "sun_coin_added", "stuff_added", "theme_pick", "reward_collect", "map_sweep", "level_completed",
    "level_score", "scorebar_1", "scorebar_2", "level_reward_count", "button_click"};

/// The game's sound and music services over the shipped assets, on a real OpenAL device that mixes
/// into memory (without one, files are still decoded and nothing is heard).
struct ShippedAudio {
    // Declared before the test application, which keeps a pointer to it through the platform, so
    // the device is destroyed after the application. The lambda is there because the options must
    // be set before the device is constructed.
    desktop::OpenAlAudioDevice device{[] {
        desktop::AudioOptions options;
        options.loopback = true;
        return options;
    }()};
    test::TestApp t{false};
    Vexmoor::Audio::SoundService* sounds = nullptr;
    Vexmoor::Audio::MusicService* music = nullptr;
    engine::AudioSource* musicSource = nullptr;

    ShippedAudio() {
        // The default application is dropped first, and its replacement is created once the
        // platform points to the loopback device. Types are registered before the scene's objects
        // are read, since their components are looked up by type.
        t.app.reset();
        t.platform.audio = &device;
        t.app = std::make_unique<engine::Application>(t.platform);
        app::RegisterAllTypes(t.app->Types());
        engine::InstallEngineSystems(*t.app, {GLYPHWEAVE_BUILD_ASSETS, GLYPHWEAVE_SOURCE_ASSETS});
        sounds = FromStartScene("SoundService")->GetComponent<Vexmoor::Audio::SoundService>();
        engine::Object* musicObject = FromStartScene("MusicService");
        music = musicObject->GetComponent<Vexmoor::Audio::MusicService>();
        musicSource = musicObject->GetComponent<engine::AudioSource>();
        t.Step(3);
    }

    /// The service's object as the start-up scene describes it, made active as its loader would.
    static engine::Object* FromStartScene(std::string_view name) {
        std::ifstream in(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/scenes/Loading.json");
        std::stringstream text;
        text << in.rdbuf();
        const auto scene = base::Json::Parse(text.str());
        const base::Json* entry = scene ? FindEntry(*scene, name) : nullptr;
        // Throwing keeps the result non-null for the constructor, which uses it at once;
        // GoogleTest reports the exception as a failure of the test.
        if (entry == nullptr) throw std::runtime_error("the start-up scene has no " + std::string(name));
        engine::Object* holder = engine::Object::Create("Startup");
        // The holder stays inactive while the object is read into it and is switched on last, so
        // the object becomes active in the hierarchy only when it is complete.
        holder->SetActive(false);
        engine::ObjectReader reader("scenes/Loading", nullptr);
        engine::Object* object = reader.Read(*entry, holder);
        if (object == nullptr) throw std::runtime_error("the start-up scene's " + std::string(name) + " doesn't read");
        object->SetActive(true);
        holder->SetActive(true);
        return object;
    }

    // Searches depth first and tests an object's own name before its members, so an outer match
    // wins over one nested in it. The result points into the given JSON, which must stay alive
    // while it is used. Null means that no object at any depth has the name.
    static const base::Json* FindEntry(const base::Json& json, std::string_view name) {
        if (json.IsObject()) {
            if (const base::Json* own = json.Find("name"); own != nullptr && own->AsString() == name) return &json;
            for (const auto& [key, value] : json.Members()) {
                if (const base::Json* found = FindEntry(value, name)) return found;
            }
        } else if (json.IsArray()) {
            for (const auto& item : json.Items()) {
                if (const base::Json* found = FindEntry(item, name)) return found;
            }
        }
        return nullptr;
    }

    /// The root mean square of the next seconds of what the device mixes, in dBFS.
    double Listen(double seconds) {
        // Two channels at 44100 samples a second: Listen(4) asks for 352800 values.
        std::vector<std::int16_t> samples(2 * static_cast<std::size_t>(seconds * 44100));
        // The value -200 stands for silence as well as for a mix that couldn't be made, so an
        // upper limit alone doesn't prove that the device worked.
        if (!device.MixLoopback(samples)) return -200;
        double sum = 0;
        for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
        // Dividing by 32768 relates the result to full scale for 16-bit samples. A root mean
        // square of 3276.8 becomes 0.1, which is -20 dBFS. Zero is handled apart because its
        // logarithm is minus infinity.
        const double rms = std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
        return rms > 0 ? 20 * std::log10(rms) : -200;
    }
};

// Starts each listed id through the service and looks at the clip it got, so an id missing from
// the configuration and a file that doesn't load both show up under the id's name. Nothing here
// depends on hearing the sound.
TEST(ShippedSounds, EverySoundTheGamePlaysIsConfiguredAndItsFileLoads) {
    ShippedAudio a;
    ASSERT_TRUE(a.sounds->IsLoaded());
    ASSERT_TRUE(a.music->IsLoaded());
    for (const auto& id : kPlayedIds) {
        engine::AudioSource* source = a.sounds->Play(id);
        ASSERT_NE(source, nullptr) << id;
        ASSERT_NE(source->Clip(), nullptr) << id;
        EXPECT_GT(source->Clip()->length, 0.05F) << id;
        EXPECT_LE(source->Clip()->length, 1.5F) << id;
        // Stopped before the next id is tried, so the effects don't pile up as playing sources.
        a.sounds->Stop(id);
    }
    a.t.Step();
    ASSERT_NE(a.musicSource->Clip(), nullptr) << "the start-up playlist's track";
    EXPECT_GE(a.musicSource->Clip()->length, 30.0F);
    EXPECT_LE(a.musicSource->Clip()->length, 60.0F);
    EXPECT_TRUE(a.musicSource->IsPlaying());
    EXPECT_EQ(a.t.log.Count(base::LogLevel::Error), 0) << ::testing::PrintToString(a.t.log.Lines(base::LogLevel::Error));
}

TEST(ShippedSounds, APopupsButtonClicks) {
    ShippedAudio a;
    engine::Object* popup = engine::Assets::Current().Instantiate("Popups/Message");
    ASSERT_NE(popup, nullptr);
    popup->SetActive(true);
    a.t.Step();
    auto* accept = popup->Find("Panel/Accept")->GetComponent<engine::Button>();
    ASSERT_NE(accept, nullptr);
    accept->Press();
    // The click is recognised by the object that appears under the sound service, named after the
    // id button_click, and not by its sound.
    EXPECT_NE(a.sounds->GetObject().FindDeep("sound_button_click"), nullptr);
    EXPECT_EQ(a.t.log.Count(base::LogLevel::Error), 0) << ::testing::PrintToString(a.t.log.Lines(base::LogLevel::Error));
}

// Measures the music alone, then silence, then one effect alone, so that the two loudness figures
// don't mix. The music's level has to be taken before the pause.
TEST(ShippedSounds, TheMusicIsHeardBelowTheEffectsAndGoesOnPastTheEndOfItsLoop) {
    ShippedAudio a;
    if (!a.device.Available()) GTEST_SKIP() << "OpenAL Soft offers no loopback device here";
    const double music = a.Listen(4);
    EXPECT_GT(music, -50) << "the music plays from the start";

    a.music->Pause();
    a.t.Step();
    a.Listen(0.05);  // the mixer fades a stopped sound out over its first moments
    EXPECT_LT(a.Listen(0.5), -80);
    ASSERT_NE(a.sounds->Play("coins_added"), nullptr);
    a.t.Step();
    const double effect = a.Listen(0.1);
    // Eight decibels are about two and a half times the amplitude.
    EXPECT_GT(effect, music + 8) << "an effect stands well above the music";
    std::printf("music %.1f dBFS, an effect %.1f dBFS at the output\n", music, effect);

    a.music->Play();
    a.t.Step();
    const double length = a.musicSource->Clip()->length;
    // Draws a whole clip length from the device, which carries the music past the end of its track
    // wherever in it playback took up again. What is heard after that must come from the loop.
    a.Listen(length);
    EXPECT_GT(a.Listen(2), -50) << "the loop goes on after its end";
}

}  // namespace
