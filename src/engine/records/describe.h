#pragma once
// Field codecs and the builder that types use to describe themselves. Included by object.h.

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/math.h"
#include "engine/core/object.h"

namespace engine {

/// Where a read is happening, for error messages that name the file and the place, and where
/// references wait until the whole tree they point into exists.
struct ReadContext {
    std::string file;
    std::vector<std::string> place;  // breadcrumbs: object path, component, field
    std::vector<std::string>* errors = nullptr;  // null: errors go to the log
    /// Resolves a path written in the data, once the tree exists. Null: references are refused.
    std::function<void(const std::string& path, std::function<void(Object*)> apply)> deferReference;

    void Error(std::string_view message);
    std::string Where() const;
    bool HasErrors() const { return errorCount > 0; }
    int errorCount = 0;
};

/// Maps the objects and components of a template to those of its copy.
struct CopyContext {
    std::unordered_map<const void*, void*> map;
    template <typename T>
    T* Map(T* source) const {
        if (source == nullptr) return nullptr;
        const void* key = nullptr;
        if constexpr (std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T>) {
            key = source;
        } else {
            key = dynamic_cast<const Component*>(source);
        }
        const auto found = map.find(key);
        if (found == map.end()) return source;
        if constexpr (std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T>) {
            return static_cast<T*>(found->second);
        } else {
            return dynamic_cast<T*>(static_cast<Component*>(found->second));
        }
    }
};

// ---- enumerations ------------------------------------------------------------------------------

template <typename E>
struct EnumEntry {
    std::string_view name;
    E value;
};

/// Specialise with `static std::span<const EnumEntry<E>> Entries()` to make an enumeration readable.
template <typename E>
struct EnumTraits;

template <typename E>
concept DescribedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::Entries(); };

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// The member's name, or the number when no member has that value.
template <DescribedEnum E>
std::string EnumName(E value) {
    for (const auto& entry : EnumTraits<E>::Entries()) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<std::int64_t>(value));
}

/// Case-insensitive; white space around is ignored; a number is taken as the value; a
/// comma-separated list is combined with bitwise or.
template <DescribedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    using U = std::underlying_type_t<E>;
    U combined = 0;
    bool any = false;
    while (true) {
        const auto comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        if (part.empty()) return std::nullopt;
        bool found = false;
        for (const auto& entry : EnumTraits<E>::Entries()) {
            if (EqualsIgnoreCase(entry.name, part)) {
                combined |= static_cast<U>(entry.value);
                found = true;
                break;
            }
        }
        if (!found) {
            char* end = nullptr;
            const std::string copy(part);
            const long long number = std::strtoll(copy.c_str(), &end, 10);
            if (end == copy.c_str() || *end != '\0') return std::nullopt;
            if (number < static_cast<long long>(std::numeric_limits<U>::min()) ||
                number > static_cast<long long>(std::numeric_limits<U>::max())) {
                return std::nullopt;
            }
            combined |= static_cast<U>(number);
        }
        any = true;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (!any) return std::nullopt;
    return static_cast<E>(combined);
}

// ---- codecs ------------------------------------------------------------------------------------

/// Reads, writes and copies one kind of field value. Specialise for a new kind.
template <typename F, typename Enable = void>
struct FieldCodec;

/// Sets each field that the JSON object names; unknown names are errors unless listed in `skip`.
void ReadFields(const TypeInfo& type, void* target, const base::Json& value, ReadContext& context,
                std::span<const std::string_view> skip = {});
base::Json WriteFields(const TypeInfo& type, const void* target);
void CopyFields(const TypeInfo& type, void* target, const void* source, CopyContext& context);

template <>
struct FieldCodec<bool> {
    static void Read(bool& f, const base::Json& v, ReadContext& c) {
        if (v.IsBool()) f = v.AsBool();
        else c.Error("expected true or false");
    }
    static base::Json Write(const bool& f) { return f; }
};

template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> {
    static void Read(F& f, const base::Json& v, ReadContext& c) {
        if (!v.IsNumber()) {
            c.Error("expected a whole number");
            return;
        }
        // A number the field cannot hold would read back as another one: it is refused instead.
        const double asRead = v.AsDouble();
        const bool fits = v.IsInt() ? std::in_range<F>(v.AsInt())
                                    : asRead >= static_cast<double>(std::numeric_limits<F>::lowest()) &&
                                          asRead <= static_cast<double>(std::numeric_limits<F>::max());
        if (!fits) {
            c.Error("a whole number beyond what the field holds: " + v.Dump());
            return;
        }
        f = static_cast<F>(v.AsInt());
    }
    static base::Json Write(const F& f) { return static_cast<std::int64_t>(f); }
};

template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Read(F& f, const base::Json& v, ReadContext& c) {
        if (!v.IsNumber()) {
            c.Error("expected a number");
            return;
        }
        // Beyond the field's range it would become infinite, which a record cannot write back.
        const double number = v.AsDouble();
        if (std::isfinite(number) && std::abs(number) > static_cast<double>(std::numeric_limits<F>::max())) {
            c.Error("a number beyond what the field holds: " + v.Dump());
            return;
        }
        f = static_cast<F>(number);
    }
    static base::Json Write(const F& f) { return static_cast<double>(f); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& f, const base::Json& v, ReadContext& c) {
        if (v.IsString()) f = v.AsString();
        else c.Error("expected a text");
    }
    static base::Json Write(const std::string& f) { return f; }
};

template <DescribedEnum E>
struct FieldCodec<E> {
    static void Read(E& f, const base::Json& v, ReadContext& c) {
        if (v.IsInt()) {
            if (std::in_range<std::underlying_type_t<E>>(v.AsInt())) f = static_cast<E>(v.AsInt());
            else c.Error("a member number beyond what the field holds: " + v.Dump());
            return;
        }
        const auto parsed = v.IsString() ? ParseEnum<E>(v.AsString()) : std::nullopt;
        if (parsed) f = *parsed;
        else c.Error("unknown member " + v.Dump());
    }
    static base::Json Write(const E& f) { return EnumName(f); }
};

template <>
struct FieldCodec<base::Vec2> {
    static void Read(base::Vec2& f, const base::Json& v, ReadContext& c);
    static base::Json Write(const base::Vec2& f);
};
template <>
struct FieldCodec<base::Vec3> {
    static void Read(base::Vec3& f, const base::Json& v, ReadContext& c);
    static base::Json Write(const base::Vec3& f);
};
template <>
struct FieldCodec<base::Color> {
    /// "#rrggbb", "#rrggbbaa", [r, g, b, a] from 0 to 1, or {"r":…,"g":…,"b":…,"a":…}.
    static void Read(base::Color& f, const base::Json& v, ReadContext& c);
    static base::Json Write(const base::Color& f);
};
template <>
struct FieldCodec<base::Rect> {
    static void Read(base::Rect& f, const base::Json& v, ReadContext& c);
    static base::Json Write(const base::Rect& f);
};
template <>
struct FieldCodec<base::Json> {
    static void Read(base::Json& f, const base::Json& v, ReadContext&) { f = v; }
    static base::Json Write(const base::Json& f) { return f; }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& f, const base::Json& v, ReadContext& c) {
        if (!v.IsArray()) {
            c.Error("expected a list");
            return;
        }
        f.clear();
        f.resize(v.Size());
        for (std::size_t i = 0; i < v.Size(); ++i) {
            c.place.push_back("[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(f[i], v.At(i), c);
            c.place.pop_back();
        }
    }
    static base::Json Write(const std::vector<T>& f) {
        base::Json out = base::Json::MakeArray();
        for (const auto& item : f) out.Push(FieldCodec<T>::Write(item));
        return out;
    }
    static void Copy(std::vector<T>& f, const std::vector<T>& source, CopyContext& c) {
        f.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) CopyValue(f[i], source[i], c);
    }
    template <typename V>
    static void CopyValue(V& dst, const V& src, CopyContext& c);
};

template <typename T>
struct FieldCodec<std::map<std::string, T>> {
    static void Read(std::map<std::string, T>& f, const base::Json& v, ReadContext& c) {
        if (!v.IsObject()) {
            c.Error("expected an object");
            return;
        }
        f.clear();
        for (const auto& [key, member] : v.Members()) {
            c.place.push_back(key);
            FieldCodec<T>::Read(f[key], member, c);
            c.place.pop_back();
        }
    }
    static base::Json Write(const std::map<std::string, T>& f) {
        base::Json out = base::Json::MakeObject();
        for (const auto& [key, value] : f) out[key] = FieldCodec<T>::Write(value);
        return out;
    }
};

/// A nested plain record with its own description.
template <Described T>
    requires(!std::is_base_of_v<Component, T>)
struct FieldCodec<T> {
    static void Read(T& f, const base::Json& v, ReadContext& c) {
        if (!v.IsObject()) {
            c.Error("expected an object");
            return;
        }
        ReadFields(TypeOf<T>(), &f, v, c);
    }
    static base::Json Write(const T& f) { return WriteFields(TypeOf<T>(), &f); }
    static void Copy(T& f, const T& source, CopyContext& c) { CopyFields(TypeOf<T>(), &f, &source, c); }
};

namespace detail {
/// Finds a T on an object: the object itself, its transform, or its first component that is a T.
template <typename T>
T* FindOnObject(Object* object) {
    if (object == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return object;
    } else {
        return object->GetComponent<T>();
    }
}
/// With a type name, the component of exactly that type, when it is a T.
template <typename T>
T* FindOnObject(Object* object, std::string_view typeName) {
    if (typeName.empty() || object == nullptr) return FindOnObject<T>(object);
    for (const auto& c : object->Components()) {
        if (!c->IsDestroyed() && c->Type().name == typeName) return dynamic_cast<T*>(c.get());
    }
    return nullptr;
}
}  // namespace detail

/// A reference in scene data is a path from the file's root: "Canvas/Panel", or "" for the root.
/// A component reference takes the first fitting component of the object, or the one named after
/// a '#': "Canvas/Panel#Image".
template <typename T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& f, const base::Json& v, ReadContext& c) {
        if (v.IsNull()) {
            f = nullptr;
            return;
        }
        if (!v.IsString()) {
            c.Error("expected a path to an object");
            return;
        }
        if (!c.deferReference) {
            c.Error("references can't be set here");
            return;
        }
        const std::string where = c.Where();
        ReadContext* context = &c;
        std::string path = v.AsString();
        std::string typeName;
        if constexpr (!std::is_same_v<T, Object>) {
            // A leading '#' names an object by its id; a later one names the component's type.
            if (const std::size_t mark = path.rfind('#'); mark != std::string::npos && mark > 0) {
                typeName = path.substr(mark + 1);
                path.resize(mark);
            }
        }
        c.deferReference(path, [&f, where, context, path, typeName](Object* object) {
            T* target = detail::FindOnObject<T>(object, typeName);
            if (target == nullptr) {
                context->place.push_back(where);
                context->Error(object ? "no " + DotNameOf(typeid(T)) + " on \"" + path + "\""
                                      : "dangling reference \"" + path + "\"");
                context->place.pop_back();
                return;
            }
            f = target;
        });
    }
    static base::Json Write(const Ref<T>& f) {
        const T* target = f.Get();
        if constexpr (std::is_same_v<T, Object>) {
            return target ? base::Json(target->Path()) : base::Json();
        } else {
            const Component* component = nullptr;
            if constexpr (std::is_base_of_v<Component, T>) {
                component = target;
            } else {
                component = dynamic_cast<const Component*>(target);
            }
            if (component == nullptr) return base::Json();
            std::string path = component->GetObject().Path();
            if (detail::FindOnObject<T>(&component->GetObject()) != target) path += "#" + component->Type().name;
            return base::Json(path);
        }
    }
    static void Copy(Ref<T>& f, const Ref<T>& source, CopyContext& c) { f = c.Map(source.Get()); }
};

template <typename F>
concept CodecCopies = requires(F& f, const F& s, CopyContext& c) { FieldCodec<F>::Copy(f, s, c); };

template <typename T>
template <typename V>
void FieldCodec<std::vector<T>>::CopyValue(V& dst, const V& src, CopyContext& c) {
    if constexpr (CodecCopies<V>) {
        FieldCodec<V>::Copy(dst, src, c);
    } else {
        dst = src;
    }
}

// ---- scene-wired events ------------------------------------------------------------------------

/// A list of actions that scene data connects to a moment: each names an object, a component type
/// and a registered action, with an optional argument. Running it calls each live target in order.
class ActionList {
public:
    struct Entry {
        Ref<Component> target;
        const ActionInfo* action = nullptr;
        base::Json argument;
    };

    void Run() const { Run(base::Json()); }
    /// Runs with a value of the moment: each entry authored without an argument receives it.
    void Run(const base::Json& value) const;
    bool Empty() const { return entries.empty(); }
    /// Drops the wired entries and the code listeners.
    void Clear() {
        entries.clear();
        listeners.reset();
    }
    void Add(Component* target, const ActionInfo* action, base::Json argument = {});
    /// Also for code: a callback run with the scene-wired ones.
    void AddListener(const base::Lifetime& owner, std::function<void()> callback);
    const std::vector<Entry>& Entries() const { return entries; }

private:
    friend struct FieldCodec<ActionList>;
    std::vector<Entry> entries;
    std::shared_ptr<base::Event<>> listeners;
};

template <>
struct FieldCodec<ActionList> {
    /// [{"object": "path", "component": "Type", "action": "Name", "argument": …}, …]
    static void Read(ActionList& f, const base::Json& v, ReadContext& c);
    static base::Json Write(const ActionList& f);
    static void Copy(ActionList& f, const ActionList& source, CopyContext& c);
};

// ---- the builder -------------------------------------------------------------------------------

/// Looks a type up by its short name: scene data names components this way.
class TypeRegistry {
public:
    template <typename T>
    void Register() {
        Add(TypeOf<T>());
    }
    /// Only under its full name ("Vexmoor.Words.UILine"), for a type whose short name another
    /// type already answers to.
    template <typename T>
    void RegisterQualified() {
        AddQualified(TypeOf<T>());
    }
    void Add(const TypeInfo& type);
    void AddQualified(const TypeInfo& type);
    /// By short name, else by full name.
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

    /// The registry of the running application.
    static TypeRegistry& Current();

private:
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::map<std::string, const TypeInfo*, std::less<>> byFullName;
};

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info_) : info(info_) {}

    /// Takes the base's fields and actions first; call before the type's own fields.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& base = TypeOf<B>();
        info.base = &base;
        for (const auto& f : base.fields) {
            FieldInfo copy = f;
            // Reach the base part inside a T, which may sit at an offset.
            auto read = f.read;
            auto write = f.write;
            auto copyFn = f.copy;
            auto inject = f.inject;
            copy.read = [read](void* t, const base::Json& v, ReadContext& c) { read(Up<B>(t), v, c); };
            copy.write = [write](const void* t) { return write(Up<B>(t)); };
            copy.copy = [copyFn](void* t, const void* s, CopyContext& c) { copyFn(Up<B>(t), Up<B>(s), c); };
            if (inject && !f.privateToType) {
                copy.inject = [inject](void* t, Component* svc) { inject(Up<B>(t), svc); };
            } else {
                copy.inject = nullptr;
                copy.injectType = nullptr;
            }
            info.fields.push_back(std::move(copy));
        }
        return *this;
    }

    /// A field of T, or of a base of T that has no description of its own.
    template <typename F, typename C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(std::string name, F C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* t, const base::Json& v, ReadContext& c) {
            FieldCodec<F>::Read(static_cast<T*>(t)->*member, v, c);
        };
        f.write = [member](const void* t) { return FieldCodec<F>::Write(static_cast<const T*>(t)->*member); };
        f.copy = [member](void* t, const void* s, CopyContext& c) {
            if constexpr (CodecCopies<F>) {
                FieldCodec<F>::Copy(static_cast<T*>(t)->*member, static_cast<const T*>(s)->*member, c);
            } else {
                static_cast<T*>(t)->*member = static_cast<const T*>(s)->*member;
            }
        };
        Replace(std::move(f));
        return *this;
    }

    /// A field that the service registry fills with whatever is bound under I.
    template <typename I, typename C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Inject(std::string name, Ref<I> C::*member) {
        Field(name, member);
        FieldInfo& f = info.fields[lastField];
        f.injectType = &TypeOf<I>();
        f.inject = [member](void* t, Component* service) {
            static_cast<T*>(t)->*member = service ? dynamic_cast<I*>(service) : nullptr;
        };
        return *this;
    }

    /// An injected field that is private to this type: classes derived from it don't get it filled.
    template <typename I, typename C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& InjectPrivate(std::string name, Ref<I> C::*member) {
        Inject(std::move(name), member);
        info.fields[lastField].privateToType = true;
        return *this;
    }

    template <auto Method>
    TypeBuilder& Action(std::string name) {
        using Traits = MethodTraits<decltype(Method)>;
        ActionInfo a;
        a.name = std::move(name);
        a.invoke = [](void* t, const base::Json& argument) {
            if constexpr (Traits::arity == 0) {
                (static_cast<T*>(t)->*Method)();
            } else {
                using A = std::remove_cvref_t<typename Traits::Arg>;
                A value{};
                ReadContext context;
                FieldCodec<A>::Read(value, argument, context);
                (static_cast<T*>(t)->*Method)(value);
            }
        };
        info.actions.push_back(std::move(a));
        return *this;
    }

    template <typename Tag>
    TypeBuilder& Attribute(Tag tag) {
        info.tags.emplace_back(std::move(tag));
        return *this;
    }

    /// An annotation on the field described last.
    template <typename Tag>
    TypeBuilder& FieldAttribute(Tag tag) {
        if (lastField >= info.fields.size()) throw std::logic_error("FieldAttribute before any field of " + info.name);
        info.fields[lastField].tags.emplace_back(std::move(tag));
        return *this;
    }

    TypeInfo& Info() { return info; }

private:
    template <typename M>
    struct MethodTraits;
    template <typename C, typename R>
    struct MethodTraits<R (C::*)()> {
        static constexpr int arity = 0;
    };
    template <typename C, typename R, typename A>
    struct MethodTraits<R (C::*)(A)> {
        static constexpr int arity = 1;
        using Arg = A;
    };

    template <typename B>
    static void* Up(void* t) {
        return static_cast<B*>(static_cast<T*>(t));
    }
    template <typename B>
    static const void* Up(const void* t) {
        return static_cast<const B*>(static_cast<const T*>(t));
    }
    void Replace(FieldInfo f) {
        for (std::size_t i = 0; i < info.fields.size(); ++i) {
            if (info.fields[i].name == f.name) {
                info.fields[i] = std::move(f);
                lastField = i;
                return;
            }
        }
        info.fields.push_back(std::move(f));
        lastField = info.fields.size() - 1;
    }
    std::size_t lastField = static_cast<std::size_t>(-1);

    TypeInfo& info;
};

namespace detail {
template <typename T>
TypeInfo BuildTypeInfo() {
    TypeInfo info;
    info.cppType = &typeid(T);
    info.fullName = DotNameOf(typeid(T));
    const auto dot = info.fullName.rfind('.');
    info.name = dot == std::string::npos ? info.fullName : info.fullName.substr(dot + 1);
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        info.castFromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
        }
        // A class that overrides a per-frame call has it under its own name, not Component's.
        info.hasFrame = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
        info.hasLateFrame = !std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>;
        info.hasFixedStep = !std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>;
    } else if constexpr (std::is_polymorphic_v<T>) {
        info.castFromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    }
    if constexpr (!std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        info.createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    if constexpr (Described<T>) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    return info;
}
}  // namespace detail

template <typename T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = detail::BuildTypeInfo<T>();
    return info;
}

// ---- records as JSON ---------------------------------------------------------------------------

/// A described record's fields as a JSON object, by field name.
template <typename T>
base::Json ToJson(const T& record) {
    return WriteFields(TypeOf<T>(), &record);
}

/// Overwrites the fields that the object names; the others keep their values. Errors go to the log
/// (or the context) and leave the field alone. References are refused.
template <typename T>
bool OverwriteFromJson(T& record, const base::Json& value, std::string_view source = "JSON") {
    ReadContext context;
    context.file = std::string(source);
    ReadFields(TypeOf<T>(), &record, value, context);
    return !context.HasErrors();
}

/// Sets one field by name from JSON; false when the type has no such field or the value is wrong.
bool SetFieldByName(const TypeInfo& type, void* target, std::string_view field, const base::Json& value);

/// Gives one member of a JSON object to the field of a record that it names, for readers that take
/// what they can (a remote overlay, a stored record): a member that names no field, or whose value
/// the field cannot take, is skipped with a warning that begins with `who`, and that field keeps its
/// value. True when the member applied.
bool ApplyMember(const TypeInfo& type, void* record, const std::string& name, const base::Json& value,
                 std::string_view who);

}  // namespace engine
