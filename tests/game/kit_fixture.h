#pragma once

#include "framework/register_types.h"
#include "game/register_types.h"
#include "tests/support/test_app.h"
#include "ui/register_types.h"

namespace Vexmoor::Words::Testing {

/// A headless application with the word game's types and those below it registered.
struct KitApp {
    KitApp() {
        RegisterFrameworkTypes(t.app->Types());
        UI::RegisterScreensTypes(t.app->Types());
        RegisterWordGameTypes(t.app->Types());
    }
    test::TestApp t;
};

}  // namespace Vexmoor::Words::Testing
