/*
 * Builds object trees from JSON and links the references between them afterwards. Read makes an
 * object, from a template or from scratch, and Apply fills it in, handing components to
 * ReadComponents and children back to Read or to itself. A reference may point at an object
 * further down the file, so references wait in a queue until ResolveReferences runs after the last
 * Read. The shared context gathers errors along with the current place in the tree, and most
 * errors skip only the part they concern.
 */
#include "engine/scene/object_reader.h"

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr std::string_view kObjectKeys[] = {"name", "active", "layer", "tag", "id", "rect", "transform",
                                            "components", "children", "template"};
// ReadComponents handles these two keys itself, so ReadFields is told to pass over them.
constexpr std::string_view kComponentSkip[] = {"type", "enabled"};

bool IsObjectKey(std::string_view key) {
    return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

}  // namespace

ObjectReader::ObjectReader(std::string file, std::vector<std::string>* errors) {
    context.file = std::move(file);
    context.errors = errors;
    // The callback captures this reader's address, so the reader must stay where it was built: a
    // copy would still queue into the original.
    context.deferReference = [this](const std::string& path, std::function<void(Object*)> apply) {
        pending.push_back({path, std::move(apply)});
    };
}

Object* ObjectReader::Read(const base::Json& entry, Object* parent) {
    if (!entry.IsObject()) {
        context.Error("expected an object");
        return nullptr;
    }
    Object* object = nullptr;
    bool fromTemplate = false;
    if (const base::Json* templ = entry.Find("template")) {
        const std::string address = templ->AsString();
        // Errors inside the template go to the same list as this file's own.
        const Object* prototype = Assets::Current().LoadTemplate(address, context.errors);
        if (prototype == nullptr) {
            context.Error("missing or invalid template \"" + address + "\"");
            return nullptr;
        }
        object = Object::Instantiate(*prototype, parent);
        fromTemplate = true;
    } else {
        // With neither key, a new object gets a rect. With both it is made plain, and Apply then
        // reports its "rect".
        const bool plain = entry.Contains("transform");
        object = World::Current().CreateObject(entry.Find("name") ? entry.Find("name")->AsString("Object") : "Object",
                                               parent, nullptr, !plain);
    }
    Apply(*object, entry, fromTemplate);
    return object;
}

void ObjectReader::Apply(Object& object, const base::Json& entry, bool fromTemplate) {
    for (const auto& [key, value] : entry.Members()) {
        // An unknown key is reported, but the rest of the entry is still read, so one pass can
        // show several mistakes.
        if (!IsObjectKey(key)) context.Error("unknown key \"" + key + "\" of an object");
    }
    // A name that isn't a string keeps the current one. Renaming comes before the push below so
    // that errors carry the final name.
    if (const base::Json* name = entry.Find("name")) object.SetName(name->AsString(object.Name()));
    context.place.push_back(object.Name());
    if (const base::Json* active = entry.Find("active")) World::Current().SetActive(object, active->AsBool(true));
    if (const base::Json* layer = entry.Find("layer")) object.SetLayer(static_cast<int>(layer->AsInt()));
    if (const base::Json* tag = entry.Find("tag")) object.SetTag(tag->AsString());
    // Ids are shared by everything this reader reads; when one is repeated, the last object wins.
    if (const base::Json* id = entry.Find("id")) ids[id->AsString()] = &object;
    for (const char* key : {"rect", "transform"}) {
        const base::Json* fields = entry.Find(key);
        if (fields == nullptr) continue;
        // The kind of transform is settled by now, by the template or in Read. For "rect" on an
        // object without one, the test is true != false, so the key is reported and skipped.
        if ((std::string_view(key) == "rect") != (object.Rect() != nullptr)) {
            context.Error(std::string("\"") + key + "\" doesn't fit this object's kind of transform");
            continue;
        }
        context.place.push_back(key);
        ReadFields(object.GetTransform().Type(), &object.GetTransform(), *fields, context);
        context.place.pop_back();
    }
    if (const base::Json* components = entry.Find("components")) ReadComponents(object, *components, fromTemplate);
    if (const base::Json* children = entry.Find("children")) {
        if (!children->IsArray()) context.Error("\"children\" must be a list");
        for (const auto& child : children->Items()) {
            Object* existing = nullptr;
            // Only a named child without a template of its own can override one that the parent's
            // template brought in; any other child is added.
            if (fromTemplate && child.IsObject() && !child.Contains("template") && child.Find("name")) {
                existing = object.Find(child.Find("name")->AsString());
                // Find also follows paths, so a name such as "A/B" could reach a grandchild. Only
                // a direct child counts as a match.
                if (existing != nullptr && existing->Parent() != &object) existing = nullptr;
            }
            if (existing != nullptr) {
                // Passing true keeps the matching going further down, for this child's components
                // and children as well.
                Apply(*existing, child, true);
            } else {
                Read(child, &object);
            }
        }
    }
    context.place.pop_back();
}

void ObjectReader::ReadComponents(Object& object, const base::Json& list, bool fromTemplate) {
    if (!list.IsArray()) {
        context.Error("\"components\" must be a list");
        return;
    }
    for (const auto& entry : list.Items()) {
        const std::string typeName = entry.Find("type") ? entry.Find("type")->AsString() : "";
        const TypeInfo* type = TypeRegistry::Current().Find(typeName);
        if (type == nullptr || !type->isComponent) {
            context.Error("unknown component \"" + typeName + "\"");
            continue;
        }
        Component* component = nullptr;
        // The object already has its transform, so listing that type edits it instead of adding a
        // second one.
        if (type == &object.GetTransform().Type()) {
            component = &object.GetTransform();
        } else if (fromTemplate) {
            // The first component of the type is taken, so two "Image" entries over a template
            // both edit the same one. Without a template, each entry adds its own.
            for (const auto& existing : object.Components()) {
                if (&existing->Type() == type) {
                    component = existing.get();
                    break;
                }
            }
        }
        if (component == nullptr) component = object.AddComponent(*type);
        if (component == nullptr) {
            context.Error("can't make component \"" + typeName + "\"");
            continue;
        }
        context.place.push_back(typeName);
        ReadFields(*type, component, entry, context, kComponentSkip);
        // Set after the fields, so a component is switched on or off with its values already in
        // place.
        if (const base::Json* enabled = entry.Find("enabled")) component->SetEnabled(enabled->AsBool(true));
        context.place.pop_back();
    }
}

void ObjectReader::ResolveReferences(const std::vector<Object*>& roots, bool rootsAreNamed) {
    for (auto& reference : pending) {
        std::string_view path = reference.path;
        Object* found = nullptr;
        if (path.starts_with('#')) {
            const auto slash = path.find('/');
            // For "#panel/Title" the slash is at 6, so the id is the 5 characters from 1, "panel",
            // and the search goes on below that object with "Title". Without a slash, everything
            // after "#" is the id and the object itself is the target.
            const std::string id(path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
            const auto it = ids.find(id);
            Object* base = it != ids.end() ? it->second.Get() : nullptr;
            found = base && slash != std::string_view::npos ? base->Find(path.substr(slash + 1)) : base;
        } else if (rootsAreNamed) {
            const auto slash = path.find('/');
            const std::string_view rootName = path.substr(0, slash);
            for (Object* root : roots) {
                if (root->Name() == rootName) {
                    found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
                    // The first root with a matching name decides, even when the rest of the path
                    // leads nowhere below it.
                    break;
                }
            }
        } else if (!roots.empty()) {
            // With unnamed roots, paths start below the first root and don't include its name.
            found = roots.front()->Find(path);
        }
        // Called even when nothing was found, so the code that deferred the reference learns of
        // the null.
        reference.apply(found);
    }
    pending.clear();
}

}  // namespace engine
