#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/core/object.h"

namespace engine {

/// Builds inactive object trees from hand-written JSON, for templates and scenes:
///
///   { "name": "Panel", "active": true, "id": "panel",
///     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },  // or "transform"
///     "components": [ { "type": "Image", "color": "#ffffffff", "enabled": true } ],
///     "children": [ { … }, { "template": "Widgets/Button", "name": "Close", … } ] }
///
/// An entry with "template" copies that template and then overrides it: its name, flags and rect,
/// the fields of its components (matched by type), and its children (matched by name; unmatched
/// children are added). References are paths from the file's root ("Panel/Title"; "" is the root
/// itself) or from an id ("#panel/Title"); in a scene the first part names a root object.
class ObjectReader {
public:
    ObjectReader(std::string file, std::vector<std::string>* errors);

    /// Reads one entry as a new child of `parent`, which must be inactive; null on a fatal error.
    Object* Read(const base::Json& entry, Object* parent);
    /// Resolves the references read so far against the roots; call once, after the last Read.
    void ResolveReferences(const std::vector<Object*>& roots, bool rootsAreNamed);

    bool Failed() const { return context.HasErrors(); }

private:
    void Apply(Object& object, const base::Json& entry, bool fromTemplate);
    void ReadComponents(Object& object, const base::Json& list, bool fromTemplate);

    struct Pending {
        std::string path;
        std::function<void(Object*)> apply;
    };
    ReadContext context;
    std::vector<Pending> pending;
    std::map<std::string, Ref<Object>> ids;
};

}  // namespace engine
