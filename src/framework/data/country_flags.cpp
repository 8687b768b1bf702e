/*
 * Describes the flag records to the engine and finds a region's picture by a linear search over
 * the listed countries, falling back to the default picture.
 */
#include "framework/data/country_flags.h"

#include "base/log.h"
#include "engine/render/asset_field.h"

namespace Vexmoor::Data::CountryFlags {

void FlagData::Describe(engine::TypeBuilder<FlagData>& b) {
    b.Field("DisplayName", &FlagData::DisplayName);
    b.Field("ThreeIsoCode", &FlagData::ThreeIsoCode);
    b.Field("Name", &FlagData::Name);
    b.Field("flag", &FlagData::flag);
}

int FlagData::CompareTo(const FlagData* other) const {
    if (other == this) return 0;
    if (other == nullptr) return 1;
    const int order = Name.compare(other->Name);
    // Folds the comparison to -1, 0 or 1, since `compare` promises only the sign.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void FlagsSettings::Describe(engine::TypeBuilder<FlagsSettings>& b) {
    b.Field("_defaultFlagIcon", &FlagsSettings::_defaultFlagIcon);
    b.Field("_flagsProvider", &FlagsSettings::_flagsProvider);
}

std::shared_ptr<engine::Sprite> FlagsSettings::GetRegionFlagIcon(const std::string& region) const {
    base::Log::Info("FlagsSettings currentRegion:{}", region);
    for (const FlagData& data : _flagsProvider) {
        // The match is exact, so "us" does not find "US"; among duplicates the earlier entry wins.
        if (data.Name == region) return data.flag;
    }
    return _defaultFlagIcon;
}

}  // namespace Vexmoor::Data::CountryFlags
