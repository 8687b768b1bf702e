#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/levels/level_catalogue.h"

namespace Glyphweave {

/// Reads the level catalogue, numbers its levels and lists their folder on a thread of its own
/// from the moment the start-up scene is made, so that the game's scene finds the catalogue
/// built: with many thousand levels, listing their folder alone takes several milliseconds.
class LevelCataloguePreloader : public engine::Component {
public:
    /// The catalogue that the game's GameManager reads ("levels/catalogue.json").
    std::string catalogueFile;

    void OnCreated() override;
    static void Describe(engine::TypeBuilder<LevelCataloguePreloader>& b);

    /// Begins building the catalogue of that file for the running application; a build already
    /// begun for the same file is kept.
    static void Begin(const std::string& catalogueFile);
    /// The catalogue begun for that file, once its thread is done (waiting for it if need be),
    /// with the errors that building it on the spot would have logged, in their order. None when
    /// nothing was begun for the file, when it was already taken, or when the thread failed:
    /// then the caller builds the catalogue itself.
    static std::optional<LevelCatalogue> Take(std::string_view catalogueFile, std::vector<std::string>& errors);
};

}  // namespace Glyphweave
