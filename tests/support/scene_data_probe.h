#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "tests/support/temp_files.h"

namespace test {

/// Reads each named component type as the one component of a template in the asset folder of
/// `files`, and returns those that scene data cannot make, each with the reason.
inline std::vector<std::string> NotMadeFromSceneData(TempFiles& files, std::span<const char* const> types) {
    std::vector<std::string> failures;
    for (const std::string type : types) {
        const std::string address = "Probe/" + type;
        files.Put("assets/" + address + ".json",
                  R"({"name": "Probe", "components": [{"type": ")" + type + R"("}]})");
        std::vector<std::string> errors;
        const engine::Object* made = engine::Assets::Current().LoadTemplate(address, &errors);
        if (made == nullptr || !errors.empty()) {
            failures.push_back(type + ": " + (errors.empty() ? std::string("no object") : errors.front()));
            continue;
        }
        bool found = false;
        for (const auto& component : made->Components()) {
            found = found || component->Type().name == type || component->Type().fullName == type;
        }
        if (!found) failures.push_back(type + ": read, but the object does not carry it");
    }
    return failures;
}

}  // namespace test
