#include "engine/localisation/localisation.h"

#include "base/json.h"
#include "base/log.h"
#include "engine/core/application.h"

namespace engine {
namespace {

struct LocalisationState {
    std::string language;
    std::map<std::string, std::string, std::less<>> texts;
    std::function<std::optional<std::string>(std::string_view)> reader;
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
    LocalisationState& s = State();
    const std::string address = "texts/" + std::string(language);
    const auto text = s.reader ? s.reader(address) : std::nullopt;
    if (!text) {
        base::Log::Warning("Localisation: no texts at {}", address);
        return false;
    }
    return LoadTable(language, *text);
}

const std::string& Localisation::Language() { return State().language; }

std::optional<std::string> Localisation::GetText(std::string_view key) {
    const auto& texts = State().texts;
    const auto found = texts.find(key);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

void Localisation::SetReader(std::function<std::optional<std::string>(std::string_view)> reader) {
    State().reader = std::move(reader);
}

}  // namespace engine
