#pragma once

#include "platform/android_bridge.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/debug_console.h"
#include "platform/device.h"
#include "platform/file_system.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/mediation_debugger.h"
#include "platform/motion.h"
#include "platform/renderer.h"
#include "platform/share_sheet.h"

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
    // The outside services below may be missing: none means the device has no such thing.
    IShareSheet* shareSheet = nullptr;
    IAndroidBridge* android = nullptr;
    /// None on a device without an accelerometer: the acceleration then reads zero.
    IMotionSensor* motion = nullptr;
    /// Developer builds only.
    IDebugConsole* debugConsole = nullptr;
    IMediationDebugger* mediationDebugger = nullptr;
    /// Running inside the authoring tool: never in the game, set by tests that need it.
    bool inEditor = false;
};

}  // namespace platform
