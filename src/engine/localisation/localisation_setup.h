#pragma once

namespace engine {

class Assets;

/// Tables of texts read as JSON assets.
void InstallLocalisation(Assets& assets);

}  // namespace engine
