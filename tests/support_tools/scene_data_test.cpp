/*
 * Builds a headless support application and checks that each component type named in the list is
 * made from scene data, judged over the application's files.
 */
#include <gtest/gtest.h>

#include "tests/support/scene_data_probe.h"
#include "tests/support_tools/support_app.h"

namespace {

TEST(SupportTypes, EveryVersionLogAndDeveloperComponentIsMadeFromSceneData) {
    Vexmoor::Testing::SupportApp support;
    static constexpr const char* kComponents[] = {
        "ProjectConfig", "AuditClientVersionService", "UpdateClientVersionPopup", "UpdateVersionButton",
        "AppVersionText", "DebugLogHandler", "DevDebugLogHandler", "SupportEmailButton", "LastLogShareButton",
        "ActiveOnlyInEditor", "ActiveOnlyInEditorList", "EnableInDebugBuild", "AxisDrawer", "DebugFPSCounter",
        "DebugMemoryCounter", "ButtonAddCurrencyCheat", "ButtonApplovinDebugger", "ButtonClearCache",
        "ButtonClearPreferences", "ButtonDeleteSave", "ButtonShowDebugConsole", "ClearAllLocalCache",
        "ConsoleCurrencyAddCheats"};
    // The helper returns names rather than a yes or no, so a failure prints the types concerned.
    EXPECT_EQ(test::NotMadeFromSceneData(support.t.files, kComponents), std::vector<std::string>{});
}

}  // namespace
