#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/register_types.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"
#include "ui/register_types.h"

namespace uitest {

/// A headless application with the framework's and the UI floor's types, over a temporary asset
/// folder searched first and then the shipped assets.
struct UiApp {
    test::TestApp t;

    /// `inEditor`: runs as inside the authoring tool.
    explicit UiApp(bool inEditor = false) {
        // Destroying the old application first means that two never exist at once; assigning over
        // it would build the new one while the old was still alive.
        t.app.reset();
        // This has to precede the construction below, so that whatever the new application reads
        // from its platform at start-up already has the flag.
        t.platform.inEditor = inEditor;
        t.app = std::make_unique<engine::Application>(t.platform);
        engine::RegisterEngineTypes(t.app->Types());
        Vexmoor::RegisterFrameworkTypes(t.app->Types());
        Vexmoor::UI::RegisterScreensTypes(t.app->Types());
        engine::InstallEngineSystems(*t.app, {t.files.AssetPath(), GLYPHWEAVE_BUILD_ASSETS, GLYPHWEAVE_SOURCE_ASSETS});
    }
};

/// Keeps the custom events it is sent, as "key:pr_content_id".
class FakeAnalytics : public Vexmoor::Service, public Vexmoor::Analytics::IAnalyticsManager {
public:
    std::vector<std::string> events;

    // Matches whole entries, not prefixes: after a custom event "open" with the content id "coin",
    // Count("open:coin") is 1 and Count("open") is 0.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(events.begin(), events.end(), entry));
    }
    // Without parameters, or with none named pr_content_id, the entry is the bare key. The number
    // and the other parameters are dropped, so a test cannot check them through events.
    void CustomEvent(const std::string& key, std::int32_t, Params parameters) override {
        std::string entry = key;
        if (parameters != nullptr) {
            for (const auto& [name, value] : *parameters) {
                // The value must hold a string: std::get throws std::bad_variant_access for
                // another alternative, which ends the test loudly instead of recording a wrong
                // entry.
                if (name == "pr_content_id") entry += ":" + std::get<std::string>(value);
            }
        }
        events.push_back(entry);
    }
    // Loaded from construction on, which is why Load has nothing to do.
    bool IsLoaded() const override { return true; }
    void Load() override {}
    static void Describe(engine::TypeBuilder<FakeAnalytics>& b) {
        b.Base<Vexmoor::Service>();
        b.Attribute(Vexmoor::BindAs<Vexmoor::Analytics::IAnalyticsManager>());
    }

    // Nothing else is asked of analytics here.
    using P = Params;
    using Product = platform::StoreProduct;
    using Reason = Vexmoor::Analytics::PurchaseFailureReason;
    using PLACE = Vexmoor::PLACE;
    using CURRENCY = Vexmoor::CURRENCY;
    // From here on the calls are accepted and forgotten. They never reach events, so Count cannot
    // show whether one was made; a test that needs that must first make the override record
    // something.
    void TutorialCompleted(std::int32_t, P) override {}
    void TutorialStarted(P) override {}
    void UserLevelAchieved(std::int32_t, P) override {}
    void LevelCompleted(std::int32_t, const std::string&, std::int32_t, P) override {}
    void LevelFailed(std::int32_t, const std::string&, std::int32_t, P) override {}
    void LevelOpened(std::int32_t, const std::string&, P) override {}
    void LevelStarted(std::int32_t, const std::string&, P) override {}
    void NewScore(std::int32_t, const std::string&, std::int32_t, P) override {}
    void AchievementUnlocked(const std::string&, P) override {}
    void ResourceAdd(std::optional<CURRENCY>, std::int32_t, const std::string&, const std::string&, PLACE, std::int32_t,
                     P) override {}
    void ResourceAdd(const std::string&, std::int32_t, const std::string&, const std::string&, const std::string&,
                     std::int32_t, P) override {}
    void ResourceRemove(std::optional<CURRENCY>, std::int32_t, const std::string&, const std::string&, PLACE,
                        std::int32_t, P) override {}
    void ResourceRemove(const std::string&, std::int32_t, const std::string&, const std::string&, const std::string&,
                        std::int32_t, P) override {}
    void PurchaseCanceled(const Product&, PLACE) override {}
    void PurchaseCanceled(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void PurchaseFailed(const Product&, Reason, PLACE) override {}
    void PurchaseFailed(const Product&, Reason, const std::string&) override {}
    void PurchaseFailed(const std::string&, const std::string&, const std::string&, Reason,
                        const std::string&) override {}
    void PurchaseInitiatedCheckout(const Product&, PLACE) override {}
    void PurchaseInitiatedCheckout(const std::string&, const std::string&, const std::string&,
                                   const std::string&) override {}
    void PurchaseSuccess(const Product&, PLACE, const std::string&) override {}
    void PurchaseSuccess(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
    void PurchaseSuccess(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&) override {}
    void RequestCheckout(const std::string&, PLACE, P) override {}
    void RequestCheckout(const std::string&, const std::string&, P) override {}
    void RequestSuccess(const std::string&, PLACE, P) override {}
    void RequestSuccess(const std::string&, const std::string&, P) override {}
    void ShareCheckout(const std::string&, PLACE, P) override {}
    void ShareSuccess(const std::string&, PLACE, P) override {}
    void SocialSignUp(P) override {}
    bool IsTesterUser() override { return false; }
    void LogDebug(const std::string&, bool) override {}
};

}  // namespace uitest
