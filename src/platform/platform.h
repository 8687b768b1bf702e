#pragma once

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/file_system.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/renderer.h"

namespace platform {

/// Everything the engine asks of the device, handed to it at start. Lives longer than the engine.
struct Platform {
    IRenderer* renderer = nullptr;
    IInput* input = nullptr;
    IClock* clock = nullptr;
    IFileSystem* files = nullptr;
    IAudioDevice* audio = nullptr;
    IHttpClient* http = nullptr;
    IDevice* device = nullptr;
    IFontRasterizer* fonts = nullptr;
    /// Running inside the authoring tool: never in the game, set by tests that need it.
    bool inEditor = false;
};

}  // namespace platform
