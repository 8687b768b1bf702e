#pragma once

#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Debuging {

/// Opens the advert-mediation SDK's debugger.
class ButtonApplovinDebugger : public UI::ButtonClickListener {
public:
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonApplovinDebugger>& b);
};

/// Empties the cache of downloaded files.
class ButtonClearCache : public UI::ButtonClickListener {
public:
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonClearCache>& b);
};

/// Deletes every preference key.
class ButtonClearPreferences : public UI::ButtonClickListener {
public:
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonClearPreferences>& b);
};

/// Deletes the save document everywhere it is kept.
class ButtonDeleteSave : public UI::ButtonClickListener {
public:
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonDeleteSave>& b);
};

/// Shows the on-device debug console.
class ButtonShowDebugConsole : public UI::ButtonClickListener {
public:
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonShowDebugConsole>& b);
};

}  // namespace Vexmoor::Debuging
