#include "engine/assets/assets.h"

namespace engine {

Assets::Assets(std::vector<std::string> folders_) : folders(std::move(folders_)) {}
Assets::~Assets() = default;

}  // namespace engine
