#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace Vexmoor::Utils {

/// Finds the objects of a kind below a parent by their tag.
class TagChildsFinder {
public:
    /// Every descendant with the tag, the parent itself left out, depth first in child order with
    /// each object before its children. The answer is also kept in `List` until the next call.
    static std::vector<engine::Object*> Find(const engine::Object& parent, std::string_view tag);
    /// The last answer; objects destroyed since read as none. Stored in the running application.
    static const std::vector<engine::Ref<engine::Object>>& List();
};

}  // namespace Vexmoor::Utils
