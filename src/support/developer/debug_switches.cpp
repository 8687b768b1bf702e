/*
 * Three components that set the active or enabled state of objects once, with no later check, so
 * other code can still change it afterwards. Two decide by where the program runs; the list
 * variant does not ask and switches its targets off at its first frame.
 */
#include "support/developer/debug_switches.h"

#include "engine/core/application.h"

namespace Vexmoor::Debuging {

void ActiveOnlyInEditor::Describe(engine::TypeBuilder<ActiveOnlyInEditor>&) {}

void ActiveOnlyInEditor::OnFirstFrame() {
    GetObject().SetActive(engine::InEditor());
}

void ActiveOnlyInEditorList::Describe(engine::TypeBuilder<ActiveOnlyInEditorList>& b) {
    b.Field("_hiddenRenderers", &ActiveOnlyInEditorList::_hiddenRenderers);
    b.Field("_hiddenBehaviors", &ActiveOnlyInEditorList::_hiddenBehaviors);
}

void ActiveOnlyInEditorList::OnFirstFrame() {
    for (const auto& renderer : _hiddenRenderers) {
        // References that lead to nothing are skipped, so empty entries in the list do no harm.
        if (engine::Graphic* graphic = renderer.Get()) graphic->SetEnabled(false);
    }
    for (const auto& behaviour : _hiddenBehaviors) {
        if (engine::Component* component = behaviour.Get()) component->SetEnabled(false);
    }
}

void EnableInDebugBuild::Describe(engine::TypeBuilder<EnableInDebugBuild>&) {}

void EnableInDebugBuild::OnCreated() {
    GetObject().SetActive(engine::IsDeveloperBuildOrEditor());
}

}  // namespace Vexmoor::Debuging
