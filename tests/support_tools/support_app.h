#pragma once

#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/register_types.h"
#include "engine/ui/selectable.h"
#include "framework/register_types.h"
#include "sandbox/sandbox_debug_console.h"
#include "sandbox/sandbox_share_sheet.h"
#include "support/register_types.h"
#include "tests/support/test_app.h"
#include "ui/register_types.h"

namespace Vexmoor::Testing {

/// A headless application with the types up to the support tools, over a temporary asset folder
/// searched first and then the shipped assets, with the sandbox's share sheet, console and
/// mediation debugger.
struct SupportApp {
    sandbox::SandboxShareSheet shareSheet;
    sandbox::SandboxDebugConsole console;
    sandbox::SandboxMediationDebugger mediationDebugger;
    test::TestApp t;

    struct Options {
        bool developer = false;
        bool editor = false;
        std::string version = "1.0.0";
        const test::TempFiles* filesFrom = nullptr;
    };

    explicit SupportApp(const Options& options) : t(Plain(options)) {
        t.app.reset();
        t.device.debugBuild = options.developer;
        t.device.version = options.version;
        t.platform.inEditor = options.editor;
        t.platform.shareSheet = &shareSheet;
        // Present in every build here, so that a test sees what reaches them, not their absence.
        t.platform.debugConsole = &console;
        t.platform.mediationDebugger = &mediationDebugger;
        t.app = std::make_unique<engine::Application>(t.platform);
        engine::RegisterEngineTypes(t.app->Types());
        RegisterFrameworkTypes(t.app->Types());
        UI::RegisterScreensTypes(t.app->Types());
        Support::RegisterSupportTypes(t.app->Types());
        engine::InstallEngineSystems(*t.app, {t.files.AssetPath(), GLYPHWEAVE_BUILD_ASSETS, GLYPHWEAVE_SOURCE_ASSETS});
    }
    SupportApp() : SupportApp(Options{}) {}

    /// A component on a new object of its own.
    template <typename C>
    C* Make(const std::string& name) {
        return engine::Object::Create(name)->template AddComponent<C>();
    }

    /// A button with a click listener of type C on it, after its first frame.
    template <typename C>
    C* MakeButton(const std::string& name) {
        engine::Object* object = engine::Object::Create(name);
        object->AddComponent<engine::Button>();
        C* listener = object->AddComponent<C>();
        t.Step();
        return listener;
    }
    static void Click(engine::Component& onButton) { onButton.GetComponent<engine::Button>()->Press(); }

private:
    static test::TestAppOptions Plain(const Options& options) {
        test::TestAppOptions plain;
        plain.engine = false;
        plain.filesFrom = options.filesFrom;
        return plain;
    }
};

}  // namespace Vexmoor::Testing
