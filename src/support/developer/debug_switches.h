#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace Vexmoor::Debuging {

/// Keeps its object active only while running in the authoring tool.
class ActiveOnlyInEditor : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ActiveOnlyInEditor>& b);
};

/// Switches off drawings and behaviours that serve only while scenes are authored.
class ActiveOnlyInEditorList : public engine::Component {
public:
    std::vector<engine::Ref<engine::Graphic>> _hiddenRenderers;
    std::vector<engine::Ref<engine::Component>> _hiddenBehaviors;

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ActiveOnlyInEditorList>& b);
};

/// Keeps its object active only in a developer build or the authoring tool.
class EnableInDebugBuild : public engine::Component {
public:
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<EnableInDebugBuild>& b);
};

}  // namespace Vexmoor::Debuging
