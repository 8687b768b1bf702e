#pragma once

#include <string>

#include "engine/core/object.h"
#include "framework/localisation/localisation_manager.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::UI {

/// A label that shows the translation of a localisation key.
class LocalizedText : public engine::Component {
public:
    /// Shows the translation of the key; the key itself is not kept. An empty key does nothing.
    void SetKey(const std::string& key);

    void OnCreated() override;
    static void Describe(engine::TypeBuilder<LocalizedText>& b);

private:
    std::string _key;
    engine::Ref<ILocalisationManager> _localisationManager;
    engine::Ref<UniversalText> _universalText;
};

}  // namespace Vexmoor::UI
