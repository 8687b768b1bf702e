#pragma once

#include <any>

#include "engine/core/object.h"

namespace Vexmoor::UI {

/// The content object of a popup, a screen or a page: where a view that needs its data reads it.
/// A popup hands it its data array as a std::vector<std::any>.
class Content : public engine::Component {
public:
    virtual void Show(const std::any& /*data*/) {}
    static void Describe(engine::TypeBuilder<Content>& b) { b.Info(); }
};

}  // namespace Vexmoor::UI
