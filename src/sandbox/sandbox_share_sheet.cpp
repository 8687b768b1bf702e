#include "sandbox/sandbox_share_sheet.h"

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/ui/text.h"
#include "sandbox/stand_in_card.h"

namespace sandbox {
namespace {

/// What a player would see offered: the text, or the file's name when only a file goes.
std::string SharedText(const platform::ShareRequest& request) {
    std::string text = request.text;
    if (request.filePath) {
        const std::string& path = *request.filePath;
        const std::string name = path.substr(path.find_last_of('/') + 1);
        text += text.empty() ? "File: " + name : "\nFile: " + name;
    }
    return text;
}

}  // namespace

bool SandboxShareSheet::Share(const platform::ShareRequest& request) {
    base::Log::Info("ShareSheet: share text of {} characters, subject \"{}\", file \"{}\"", request.text.size(),
                    request.subject, request.filePath.value_or(""));
    if (fail) {
        base::Log::Warning("ShareSheet: the sheet could not be opened");
        return false;
    }
    shared.push_back(request);
    ShowCard(request);
    return true;
}

void SandboxShareSheet::ShowCard(const platform::ShareRequest& request) {
    // As a device's sheet, a second request while one is up replaces nothing: the first stays.
    if (sheet || !engine::Application::Exists()) return;
    auto* assets = engine::Application::Current().FindSystem<engine::Assets>();
    if (assets == nullptr) return;
    engine::Object* made = assets->Instantiate(kSheetTemplate);
    if (made == nullptr) {
        base::Log::Warning("Simulated share sheet: the card {} is missing", kSheetTemplate);
        return;
    }
    engine::Object* label = made->Find("Card/Shared/Text");
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->SetText(SharedText(request));
    made->AddComponent<StandInCard>();
    made->SetActive(true);
    sheet = made;
}

}  // namespace sandbox
