/*
 * Moves described records between memory and JSON, using the read, write and copy functions held
 * in each type's TypeInfo. ReadFields looks up each JSON member's field and calls its reader,
 * which lands in a FieldCodec; failures are reported through the shared ReadContext, whose
 * breadcrumbs say where the reader stands. ActionList entries are read in two steps: the action at
 * once, the target component when the deferred path is resolved. TypeRegistry supplies the types
 * that those entries name, so it has to be filled before scene data is read.
 */
#include "engine/records/describe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/log.h"
#include "engine/core/application.h"

namespace engine {

// Counts the error before choosing where it goes, so HasErrors works the same whether messages are
// collected or logged. With file "a.json" and place {"Canvas", "[2]"} the line becomes "a.json:
// Canvas[2]: " and then the message; an empty file or place drops its prefix.
void ReadContext::Error(std::string_view message) {
    ++errorCount;
    std::string line = file.empty() ? std::string() : file + ": ";
    const std::string where = Where();
    if (!where.empty()) line += where + ": ";
    line += message;
    if (errors != nullptr) {
        errors->push_back(std::move(line));
    } else {
        base::Log::Error(line);
    }
}

// Joins the breadcrumbs with dots, except before a list index: {"Panel", "points", "[2]", "x"}
// gives "Panel.points[2].x".
std::string ReadContext::Where() const {
    std::string out;
    for (const auto& part : place) {
        if (!out.empty() && !part.starts_with('[')) out += '.';
        out += part;
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values other than EOF, which a
        // plain char above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

namespace {

// Fills out from a list or from an object with the given names. The caller seeds out with the
// field's current values, because whatever the JSON leaves out is not touched: [5, 6] read into a
// Rect moves it and keeps its width and height. On false some slots may already be overwritten, so
// callers assign the field only on true.
bool ReadFloats(const base::Json& v, std::initializer_list<const char*> names, float* out, ReadContext& c) {
    const std::size_t count = names.size();
    if (v.IsArray() && v.Size() >= 2 && v.Size() <= count) {
        for (std::size_t i = 0; i < v.Size(); ++i) {
            if (!v.At(i).IsNumber()) {
                c.Error("expected numbers");
                return false;
            }
            out[i] = v.At(i).AsFloat();
        }
        return true;
    }
    if (v.IsObject()) {
        std::size_t i = 0;
        for (const char* name : names) {
            // A missing name is no error and other names in the object are ignored. The slot index
            // still advances, so {"y": 3} lands in out[1].
            if (const base::Json* m = v.Find(name)) {
                if (!m->IsNumber()) {
                    c.Error(std::string("expected a number for ") + name);
                    return false;
                }
                out[i] = m->AsFloat();
            }
            ++i;
        }
        return true;
    }
    c.Error("expected a list of numbers");
    return false;
}

// Returns -1 for anything that is not a hex digit, which the colour reader tests for.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

void FieldCodec<base::Vec2>::Read(base::Vec2& f, const base::Json& v, ReadContext& c) {
    float values[2] = {f.x, f.y};
    if (ReadFloats(v, {"x", "y"}, values, c)) f = {values[0], values[1]};
}
base::Json FieldCodec<base::Vec2>::Write(const base::Vec2& f) { return base::Json::ArrayItems{f.x, f.y}; }

void FieldCodec<base::Vec3>::Read(base::Vec3& f, const base::Json& v, ReadContext& c) {
    float values[3] = {f.x, f.y, f.z};
    if (ReadFloats(v, {"x", "y", "z"}, values, c)) f = {values[0], values[1], values[2]};
}
base::Json FieldCodec<base::Vec3>::Write(const base::Vec3& f) { return base::Json::ArrayItems{f.x, f.y, f.z}; }

void FieldCodec<base::Rect>::Read(base::Rect& f, const base::Json& v, ReadContext& c) {
    float values[4] = {f.x, f.y, f.width, f.height};
    if (ReadFloats(v, {"x", "y", "width", "height"}, values, c)) f = {values[0], values[1], values[2], values[3]};
}
base::Json FieldCodec<base::Rect>::Write(const base::Rect& f) {
    return base::Json::ArrayItems{f.x, f.y, f.width, f.height};
}

void FieldCodec<base::Color>::Read(base::Color& f, const base::Json& v, ReadContext& c) {
    if (v.IsString()) {
        const std::string& text = v.AsString();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts opaque for the form without it. "#ff8000" takes three rounds, at i = 0,
            // 2 and 4, giving 255, 128 and 0; the nine-character form has a fourth that replaces
            // the 255.
            unsigned channels[4] = {0, 0, 0, 255};
            bool ok = true;
            for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
                const int hi = HexDigit(text[i + 1]);
                const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
                if (hi < 0 || lo < 0) ok = false;
                else channels[i / 2] = static_cast<unsigned>(hi * 16 + lo);
            }
            if (ok) {
                f = base::Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
                return;
            }
        }
        c.Error("expected a colour as \"#rrggbb\" or \"#rrggbbaa\", not \"" + text + "\"");
        return;
    }
    float values[4] = {f.r, f.g, f.b, f.a};
    // Three numbers mean an opaque colour. Without this line the field's old alpha would survive,
    // as it does for an object that has no "a".
    if (v.IsArray() && v.Size() == 3) values[3] = 1;
    if (ReadFloats(v, {"r", "g", "b", "a"}, values, c)) f = {values[0], values[1], values[2], values[3]};
}

// Clamps and rounds each channel to a byte, so a colour read back may differ slightly: 0.5 becomes
// 127.5, rounds to 128 and is written as 80. The buffer holds '#', eight digits and the
// terminator.
base::Json FieldCodec<base::Color>::Write(const base::Color& f) {
    auto channel = [](float x) { return static_cast<unsigned>(std::lround(base::Clamp01(x) * 255.0f)); };
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", channel(f.r), channel(f.g), channel(f.b), channel(f.a));
    return std::string(text);
}

// Takes each member by itself: an unknown name or a failed value is reported and the loop goes on,
// so a record can end up partly updated. Callers learn of it from the context, as nothing is
// returned.
void ReadFields(const TypeInfo& type, void* target, const base::Json& value, ReadContext& context,
                std::span<const std::string_view> skip) {
    if (!value.IsObject()) {
        context.Error("expected an object of " + type.name + " fields");
        return;
    }
    for (const auto& [name, member] : value.Members()) {
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        const FieldInfo* field = type.FindField(name);
        if (field == nullptr) {
            context.Error("unknown field \"" + name + "\" of " + type.name);
            continue;
        }
        context.place.push_back(name);
        try {
            field->read(target, member, context);
        } catch (const std::exception& ex) {
            // Reported before the breadcrumb is popped, so the message still names the field.
            context.Error(ex.what());
        }
        context.place.pop_back();
    }
}

base::Json WriteFields(const TypeInfo& type, const void* target) {
    base::Json out = base::Json::MakeObject();
    for (const auto& field : type.fields) out[field.name] = field.write(target);
    return out;
}

// References go through the context's map: a target found there becomes its counterpart, and one
// that is not there is kept as it is.
void CopyFields(const TypeInfo& type, void* target, const void* source, CopyContext& context) {
    for (const auto& field : type.fields) field.copy(target, source, context);
}

// Reads straight into the target, without the scratch record that ApplyMember uses. The fresh
// context has no error list and no deferReference, so errors go to the log and a path to an object
// is refused.
bool SetFieldByName(const TypeInfo& type, void* target, std::string_view field, const base::Json& value) {
    const FieldInfo* info = type.FindField(field);
    if (info == nullptr) return false;
    ReadContext context;
    info->read(target, value, context);
    return !context.HasErrors();
}

bool ApplyMember(const TypeInfo& type, void* record, const std::string& name, const base::Json& value,
                 std::string_view who) {
    const FieldInfo* field = type.FindField(name);
    if (field == nullptr) {
        base::Log::Warning("{}: skipped \"{}\", which names no field of {}", who, name, type.name);
        return false;
    }
    // Read into a scratch record, so that a value that fails half-way (a list, a nested record) leaves
    // the field as it was; a type that cannot be made keeps the field's old value as JSON instead.
    const std::shared_ptr<void> scratch = type.createRecord ? type.createRecord() : nullptr;
    // With a scratch record the real one is not touched until the read has succeeded. For a list
    // of integers given [1, "x"], the scratch list is already replaced when the second element
    // fails, while the record still has its old list.
    void* target = scratch ? scratch.get() : record;
    const base::Json before = scratch ? base::Json() : field->write(record);
    CopyContext noReferences;
    // A nested record takes only the members named, so the scratch starts from the field's value.
    if (scratch) field->copy(target, record, noReferences);
    // Collecting the errors here keeps them out of the log as errors; the caller sees one warning
    // with the first of them.
    std::vector<std::string> errors;
    ReadContext context;
    context.errors = &errors;
    try {
        field->read(target, value, context);
    } catch (const std::exception& ex) {
        context.Error(ex.what());
    }
    if (context.HasErrors()) {
        // The list can't be empty here, since Error adds a line to it each time it raises the
        // count.
        base::Log::Warning("{}: skipped \"{}\", whose value does not read ({})", who, name, errors.front());
        if (!scratch) {
            // Shares the list that was already reported, so errors from putting the old value back
            // are not logged.
            ReadContext restoring;
            restoring.errors = &errors;
            field->read(record, before, restoring);
        }
        return false;
    }
    if (scratch) field->copy(record, target, noReferences);
    return true;
}

// ---- ActionList ----------------------------------------------------------------------------------

void ActionList::Run(const base::Json& value) const {
    // Copy first: an action may change the list it is in.
    const std::vector<Entry> snapshot = entries;
    // A null target, such as one whose path never resolved, is skipped. An action that throws is
    // logged and the entries after it still run.
    for (const auto& entry : snapshot) {
        Component* target = entry.target.Get();
        if (target == nullptr || entry.action == nullptr) continue;
        try {
            // An authored argument wins over the value of the moment: with Run(0.3), an entry
            // holding 5 passes 5 and one holding null passes 0.3.
            entry.action->invoke(target, entry.argument.IsNull() ? value : entry.argument);
        } catch (const std::exception& ex) {
            base::Log::Error("Action {}.{} on \"{}\": {}", target->Type().name, entry.action->name, target->Name(),
                             ex.what());
        }
    }
    // Looked up after the actions, unlike the entries: if an action calls Clear, the rest of the
    // snapshot still runs but no listener is raised.
    if (listeners) listeners->Raise();
}

void ActionList::Add(Component* target, const ActionInfo* action, base::Json argument) {
    entries.push_back({target, action, std::move(argument)});
}

void ActionList::AddListener(const base::Lifetime& owner, std::function<void()> callback) {
    // Created on first use, so a list without code listeners holds a null pointer, which Run
    // checks.
    if (!listeners) listeners = std::make_shared<base::Event<>>();
    listeners->Subscribe(owner, std::move(callback));
}

// Replaces the entries but leaves code listeners alone. The deferred callbacks keep references to
// f and c, so both must stay alive and in place, and the entries in the same order, until the
// paths have been resolved.
void FieldCodec<ActionList>::Read(ActionList& f, const base::Json& v, ReadContext& c) {
    if (!v.IsArray()) {
        c.Error("expected a list of actions");
        return;
    }
    f.entries.clear();
    f.entries.reserve(v.Size());
    for (std::size_t i = 0; i < v.Size(); ++i) {
        const base::Json& item = v.At(i);
        c.place.push_back("[" + std::to_string(i) + "]");
        const std::string path = item.Find("object") ? item.Find("object")->AsString() : std::string();
        const std::string componentName = item.Find("component") ? item.Find("component")->AsString() : "";
        const std::string actionName = item.Find("action") ? item.Find("action")->AsString() : "";
        const TypeInfo* type = TypeRegistry::Current().Find(componentName);
        const ActionInfo* action = type ? type->FindAction(actionName) : nullptr;
        if (type == nullptr) {
            c.Error("unknown component \"" + componentName + "\"");
        } else if (action == nullptr) {
            c.Error(type->name + " has no action \"" + actionName + "\"");
        } else if (!c.deferReference) {
            c.Error("actions can't be wired here");
        } else {
            f.entries.push_back({nullptr, action, item.Find("argument") ? *item.Find("argument") : base::Json()});
            // The slot counts accepted entries, not JSON items: if item 0 is refused, item 2 gets
            // slot 1.
            const std::size_t slot = f.entries.size() - 1;
            // Saved as text now, because the breadcrumbs will have changed by the time the
            // callback runs.
            const std::string where = c.Where();
            ReadContext* context = &c;
            c.deferReference(path, [&f, slot, type, where, context, path](Object* object) {
                Component* target = nullptr;
                if (object != nullptr) {
                    for (const auto& component : object->Components()) {
                        // The first component that is of the named type or derived from it is
                        // taken.
                        if (component->Type().IsA(*type)) {
                            target = component.get();
                            break;
                        }
                    }
                }
                // The entry stays in the list with a null target, so later slots remain valid and
                // Run passes over it.
                if (target == nullptr) {
                    context->place.push_back(where);
                    context->Error(object ? "no " + type->name + " on \"" + path + "\""
                                          : "dangling reference \"" + path + "\"");
                    context->place.pop_back();
                    return;
                }
                f.entries[slot].target = target;
            });
        }
        c.place.pop_back();
    }
}

// The component is written under its actual type, which may be derived from the one named in the
// data. An entry without a live target keeps its action's name but gets null for object and
// component.
base::Json FieldCodec<ActionList>::Write(const ActionList& f) {
    base::Json out = base::Json::MakeArray();
    for (const auto& entry : f.entries) {
        base::Json item = base::Json::MakeObject();
        Component* target = entry.target.Get();
        item["object"] = target ? base::Json(target->GetObject().Path()) : base::Json();
        item["component"] = target ? base::Json(target->Type().name) : base::Json();
        item["action"] = entry.action ? base::Json(entry.action->name) : base::Json();
        if (!entry.argument.IsNull()) item["argument"] = entry.argument;
        out.Push(std::move(item));
    }
    return out;
}

void FieldCodec<ActionList>::Copy(ActionList& f, const ActionList& source, CopyContext& c) {
    f.entries.clear();
    for (const auto& entry : source.entries) {
        // Map turns a target inside the copied tree into its copy; a target outside it is shared
        // with the source.
        f.entries.push_back({c.Map(entry.target.Get()), entry.action, entry.argument});
    }
    // Code listeners belong to the original's owners, not to the copy.
}

// ---- TypeRegistry --------------------------------------------------------------------------------

void TypeRegistry::AddQualified(const TypeInfo& type) { byFullName.emplace(type.fullName, &type); }

// The registry stores the pointer, so the TypeInfo must outlive it, as the static one from TypeOf
// does. Adding the same type twice changes nothing. A second type with a taken short name is still
// found by its full name.
void TypeRegistry::Add(const TypeInfo& type) {
    AddQualified(type);
    const auto [it, added] = byName.emplace(type.name, &type);
    if (!added && it->second != &type) {
        base::Log::Warning("Two types are named {}: {} and {}; scene data gets the first", type.name,
                           it->second->fullName, type.fullName);
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    if (const auto it = byName.find(name); it != byName.end()) return it->second;
    const auto it = byFullName.find(name);
    return it == byFullName.end() ? nullptr : it->second;
}

// Walks the full names because types added with AddQualified appear only there; the result is in
// order of full name.
std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, type] : byFullName) out.push_back(type);
    return out;
}

TypeRegistry& TypeRegistry::Current() { return Application::Current().Types(); }

}  // namespace engine
