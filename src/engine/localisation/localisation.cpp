/*
 * Keeps one table of texts in the application's state and answers lookups from it. SetLanguage
 * reads the language's asset and passes its content to LoadTable, which parses and checks the
 * whole table before replacing the language and the texts together. A failure on the way returns
 * false with both untouched.
 */
#include "engine/localisation/localisation.h"

#include "base/json.h"
#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"

namespace engine {
namespace {

struct LocalisationState {
    std::string language;
    // The transparent comparison lets GetText search with a string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts;
};

LocalisationState& State() { return Application::Current().State<LocalisationState>(); }

}  // namespace

bool Localisation::LoadTable(std::string_view language, std::string_view json) {
    base::Json::ParseError error;
    const auto doc = base::Json::Parse(json, &error);
    if (!doc || !doc->IsObject()) {
        base::Log::Warning("Localisation: the texts of {} are not a JSON object ({})", language,
                           doc ? "another kind of value" : error.message);
        return false;
    }
    // Filled aside, since a wrong value may turn up after many good ones; the current table must
    // not end up half replaced.
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [key, value] : doc->Members()) {
        if (!value.IsString()) {
            base::Log::Warning("Localisation: {}: the value of {} is not a text", language, key);
            return false;
        }
        texts[key] = value.AsString();
    }
    LocalisationState& s = State();
    s.language = std::string(language);
    s.texts = std::move(texts);
    return true;
}

bool Localisation::SetLanguage(std::string_view language) {
    // For "en", the file read is "texts/en.json".
    const std::string address = "texts/" + std::string(language);
    Assets* assets = Application::Current().FindSystem<Assets>();
    const auto text = assets ? assets->ReadFile(address + ".json") : std::nullopt;
    if (!text) {
        base::Log::Warning("Localisation: no texts at {}", address);
        return false;
    }
    return LoadTable(language, *text);
}

const std::string& Localisation::Language() { return State().language; }

// Hands out a copy, so a text already fetched survives a change of language.
std::optional<std::string> Localisation::GetText(std::string_view key) {
    const auto& texts = State().texts;
    const auto found = texts.find(key);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

}  // namespace engine
