#include "ui/widgets/universal_text.h"

#include "base/log.h"

namespace Vexmoor::UI {

void UniversalText::Describe(engine::TypeBuilder<UniversalText>& b) {
    b.Field("_textUI", &UniversalText::_textUI);
    b.Field("_textMesh", &UniversalText::_textMesh);
    b.Field("_textPro", &UniversalText::_textPro);
}

void UniversalText::Init() {
    if (!_textUI) _textUI = GetComponent<engine::Text>();
    if (!_textMesh) _textMesh = GetComponent<engine::TextMesh>();
    if (!_textPro) _textPro = GetComponent<engine::RichText>();
    _inited = true;
}

engine::TextGraphic* UniversalText::First() {
    if (!_inited) Init();
    if (engine::Text* text = _textUI.Get()) return text;
    if (engine::TextMesh* mesh = _textMesh.Get()) return mesh;
    return _textPro.Get();
}

std::string UniversalText::GetText() {
    engine::TextGraphic* renderer = First();
    return renderer ? renderer->GetText() : std::string();
}

void UniversalText::SetText(const std::string& value) {
    engine::TextGraphic* renderer = First();
    if (renderer == nullptr) {
        base::Log::Warning("UniversalText : no any text component found on object: {}", GetObject().Name());
        return;
    }
    renderer->SetText(value);
}

base::Color UniversalText::GetColor() {
    engine::TextGraphic* renderer = First();
    return renderer ? renderer->Color() : base::Color::Magenta();
}

void UniversalText::SetColor(base::Color value) {
    engine::TextGraphic* renderer = First();
    if (renderer == nullptr) {
        base::Log::Warning("UniversalText : no any text component found on object: {}", GetObject().Name());
        return;
    }
    renderer->SetColor(value);
}

}  // namespace Vexmoor::UI
