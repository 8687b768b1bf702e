#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/records/describe.h"
#include "engine/render/sprite.h"

namespace Vexmoor::Data::CountryFlags {

/// One country and its flag.
class FlagData {
public:
    std::string DisplayName;
    std::string ThreeIsoCode;
    /// The key that look-ups compare with.
    std::string Name;
    std::shared_ptr<engine::Sprite> flag;

    /// Orders countries by `Name`, character code by character code; none sorts first.
    int CompareTo(const FlagData* other) const;

    static void Describe(engine::TypeBuilder<FlagData>& b);
};

/// The flag pictures by region, with a picture for regions not listed. A record set up with the
/// game, for any view that shows a country's flag.
class FlagsSettings {
public:
    std::shared_ptr<engine::Sprite> _defaultFlagIcon;
    std::vector<FlagData> _flagsProvider;

    int TotalFlags() const { return static_cast<int>(_flagsProvider.size()); }
    const std::vector<FlagData>& FlagsProvider() const { return _flagsProvider; }
    const std::shared_ptr<engine::Sprite>& DefaultFlagIcon() const { return _defaultFlagIcon; }
    /// The first listed flag whose `Name` is exactly the region, else the default picture.
    std::shared_ptr<engine::Sprite> GetRegionFlagIcon(const std::string& region) const;

    static void Describe(engine::TypeBuilder<FlagsSettings>& b);
};

}  // namespace Vexmoor::Data::CountryFlags
