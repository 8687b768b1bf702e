#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace Vexmoor::UI {

/// One text facade over the three kinds of text renderer: reads and writes the first one present,
/// in the order plain text, text mesh, rich text.
class UniversalText : public engine::Component {
public:
    /// Takes each renderer that is not set from the same object.
    void Init();
    std::string GetText();
    void SetText(const std::string& value);
    /// Magenta when there is no renderer.
    base::Color GetColor();
    void SetColor(base::Color value);

    void OnCreated() override { Init(); }
    static void Describe(engine::TypeBuilder<UniversalText>& b);

private:
    engine::TextGraphic* First();

    engine::Ref<engine::Text> _textUI;
    engine::Ref<engine::TextMesh> _textMesh;
    engine::Ref<engine::RichText> _textPro;
    bool _inited = false;
};

}  // namespace Vexmoor::UI
