#pragma once

#include "framework/localisation/localisation_manager.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Support {

/// Shows the running application's version after the translated word for it.
class AppVersionText : public UI::UniversalText {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<AppVersionText>& b);

private:
    engine::Ref<ILocalisationManager> _localisationManager;
};

}  // namespace Vexmoor::Support
