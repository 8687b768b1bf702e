#pragma once

#include "game/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Words::Testing {

/// A headless application with the word game's types registered.
struct KitApp {
    KitApp() { RegisterWordGameTypes(t.app->Types()); }
    test::TestApp t;
};

}  // namespace Vexmoor::Words::Testing
