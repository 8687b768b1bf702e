#pragma once

#include <string>
#include <vector>

#include "framework/services/service.h"

namespace Vexmoor {

/// Turns a text key into the player's language, inserting values by composite formatting.
class ILocalisationManager : public virtual IService {
public:
    /// Never empty for a key: a missing or failed translation gives "!" followed by the key.
    virtual std::string GetTranslation(const std::string& key, const std::vector<std::string>& values = {}) = 0;
};

/// The localisation service over the engine's tables of texts; loads at once.
class LocalisationManager : public Service, public ILocalisationManager {
public:
    std::string GetTranslation(const std::string& key, const std::vector<std::string>& values = {}) override;
    bool IsLoaded() const override { return Service::IsLoaded(); }
    /// Takes the device's language, or English when there are no texts for it.
    void Load() override;
    static void Describe(engine::TypeBuilder<LocalisationManager>& b);
};

}  // namespace Vexmoor
