/*
 * Walks the tree below a parent to gather objects by tag, and keeps the last result in the running
 * application.
 */
#include "framework/utils/tag_childs_finder.h"

#include "engine/core/application.h"

namespace Vexmoor::Utils {
namespace {

struct LastFound {
    std::vector<engine::Ref<engine::Object>> list;
};

void Collect(const engine::Object& parent, std::string_view tag, std::vector<engine::Object*>& found) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Object* child = parent.Child(i);
        if (child->Tag() == tag) found.push_back(child);
        // Children are searched whether or not the child itself matched, so nested matches are
        // found too.
        Collect(*child, tag, found);
    }
}

}  // namespace

std::vector<engine::Object*> TagChildsFinder::Find(const engine::Object& parent, std::string_view tag) {
    std::vector<engine::Object*> found;
    Collect(parent, tag, found);
    auto& kept = engine::Application::Current().State<LastFound>().list;
    kept.assign(found.begin(), found.end());
    return found;
}

// Refers to the stored list itself, so the next Find changes what the caller sees.
const std::vector<engine::Ref<engine::Object>>& TagChildsFinder::List() {
    return engine::Application::Current().State<LastFound>().list;
}

}  // namespace Vexmoor::Utils
