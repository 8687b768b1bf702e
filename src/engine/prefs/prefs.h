#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"

namespace engine {

/// Integers, floats and texts by key, kept in one JSON file in the persistent data folder. Read on
/// first use; written when Save is called and when the application ends. A key holds one value: setting
/// it with another kind replaces it, and reading it as another kind gives the fallback.
class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0);
    static void SetString(std::string_view key, std::string value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Hands the file over to be written, replacing it whole, off the frame's thread where the
    /// device's storage does that; false when it could not be, or the last write that finished failed.
    static bool Save();
    /// Writes the file now; for the rest of the run only the keys listed may change, and changes
    /// to any other key are ignored. For a run in which the player's data was erased, so that
    /// nothing that still runs brings it back. A later call replaces the list.
    static void Seal(std::vector<std::string> stillChangeable = {});
};

/// Writes the preferences when the application goes to the background or ends: a phone may end a
/// backgrounded game without another word.
class PrefsSystem : public EngineSystem {
public:
    void OnPauseChanged(bool paused) override {
        if (paused) Prefs::Save();
    }
    void OnQuit() override { Prefs::Save(); }
};

}  // namespace engine
