/*
 * Answers lookups on type descriptions and turns C++ type names into dotted ones.
 */
#include "engine/records/type_info.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // `base` is not walked: the list already holds the base's fields, ahead of the type's own, so
    // the base's wins on a duplicate name.
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const ActionInfo* TypeInfo::FindAction(std::string_view action) const {
    // Searches from this type upwards, so a derived type's action hides one of the same name in
    // its base.
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const auto& a : t->actions) {
            if (a.name == action) return &a;
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

std::string DotNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence `std::free`; if it fails, the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

}  // namespace engine
