/*
 * The reader installed here keeps a reference to the assets, which must outlive its last use.
 */
#include "engine/localisation/localisation_setup.h"

#include "engine/assets/assets.h"
#include "engine/localisation/localisation.h"

namespace engine {

void InstallLocalisation(Assets& assets) {
    Localisation::SetReader([&assets](std::string_view address) { return assets.ReadFile(std::string(address) + ".json"); });
}

}  // namespace engine
