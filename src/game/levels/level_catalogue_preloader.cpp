#include "game/levels/level_catalogue_preloader.h"

#include <exception>
#include <future>
#include <system_error>
#include <utility>

#include "base/log.h"
#include "engine/assets/assets.h"

namespace Glyphweave {
namespace {

struct Built {
    LevelCatalogue catalogue;
    std::vector<std::string> errors;
};

/// The build under way, kept with the running application. Ending it waits for the thread, which
/// reads only through the device's storage, so the asset system may already be gone by then.
struct CatalogueBeingBuilt {
    std::string file;
    std::future<std::optional<Built>> built;
};

std::optional<Built> Build(const std::string& file, const engine::AssetFiles& files) {
    Built result;
    auto packs = LevelCatalogue::LoadPacks(file, files, &result.errors);
    if (!packs) return std::nullopt;
    // The levels lie beside their catalogue as a rule. Their folder is listed once the catalogue's
    // text and tree are gone: with 50,000 levels each is several megabytes, and held together
    // they raised the game's peak by as much.
    const auto slash = file.rfind('/');
    LevelFiles::Listings listed;
    if (slash != std::string::npos) {
        const std::string folder = file.substr(0, slash);
        listed.emplace(folder, LevelFiles::List(files, folder));
    }
    result.catalogue = LevelCatalogue(std::move(*packs));
    result.catalogue.CreateCategoryLevelDatas(LevelFiles::FromAssets(files, std::move(listed)), &result.errors);
    return result;
}

}  // namespace

void LevelCataloguePreloader::Describe(engine::TypeBuilder<LevelCataloguePreloader>& b) {
    b.Field("catalogueFile", &LevelCataloguePreloader::catalogueFile);
}

void LevelCataloguePreloader::OnCreated() {
    if (!catalogueFile.empty()) Begin(catalogueFile);
}

void LevelCataloguePreloader::Begin(const std::string& catalogueFile) {
    auto& state = engine::Application::Current().State<CatalogueBeingBuilt>();
    if (state.built.valid() && state.file == catalogueFile) return;
    state.built = {};  // waits for a build of another file
    state.file = catalogueFile;
    try {
        state.built = std::async(std::launch::async, Build, catalogueFile, engine::Assets::Current().Files());
    } catch (const std::system_error& error) {
        // No thread to be had: the game builds the catalogue when it needs it.
        base::Log::Info("The level catalogue is built when the game needs it: {}", error.what());
    }
}

std::optional<LevelCatalogue> LevelCataloguePreloader::Take(std::string_view catalogueFile,
                                                           std::vector<std::string>& errors) {
    auto& state = engine::Application::Current().State<CatalogueBeingBuilt>();
    if (!state.built.valid() || state.file != catalogueFile) return std::nullopt;
    std::optional<Built> built;
    try {
        built = state.built.get();
    } catch (const std::exception& error) {
        base::Log::Warning("Building the level catalogue ahead failed ({}); it is built again", error.what());
        return std::nullopt;
    }
    // A catalogue that could not be read is read again on the spot, which tells why.
    if (!built) return std::nullopt;
    errors = std::move(built->errors);
    return std::move(built->catalogue);
}

}  // namespace Glyphweave
