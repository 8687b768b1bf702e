#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VexmoorDL {

/// What the client reports about the device, in the data lake's own words. Each fact is worked
/// out at its first reading and held for the rest of the process.
class ClientInfo {
public:
    static std::string Platform();
    static std::string DeviceName();
    static std::string DeviceModel();
    static std::string DeviceType();
    static std::string OperatingSystem();
    /// None when the version could not be matched.
    static std::optional<std::string> OperatingSystemVersion();
    static std::string Manufacturer();
    /// A sign and at least two digits of whole hours: "+05", "-03", "+00".
    static std::string TimezoneOffset();
    /// Always none: the client does not know the player's country.
    static std::optional<std::string> CountryCode();
    static std::string LanguageCode();
    static std::string Locale();

    /// The computing operations behind the properties: each works its fact out anew.
    static std::string GetPlatform();
    static std::string GetDeviceName();
    static std::string GetDeviceModel();
    static std::string GetDeviceType();
    static std::string GetOperatingSystem();
    static std::optional<std::string> GetOperatingSystemVersion();
    static std::string GetManufacturer();
    static std::string GetCurrentTimezoneOffset();
    static std::optional<std::string> GetCountryCode();
    static std::string GetLanguageCode();
    static std::string GetLocale();

    static bool RuntimePlatformIs(std::string_view platformName);
    static float ScreenSizeInches();
    static bool IsTablet();
    static std::string Trim(std::string_view text, std::size_t length);

    // The mappings, open to tests.
    static std::string PlatformFor(std::string_view runtimePlatform, bool handheld);
    static std::string DeviceNameFor(std::string_view model);
    static std::string DeviceTypeFor(std::string_view runtimePlatform, int deviceKind, std::string_view model,
                                     bool tablet);
    static std::string OperatingSystemFor(std::string_view runtimePlatform, std::string_view description,
                                          std::string_view model);
    static std::string OperatingSystemVersionFor(std::string_view description);
    static std::string TimezoneOffsetFor(int utcOffsetMinutes);
    static std::string LanguageCodeFor(std::string_view systemLanguage);
    static float ScreenSizeInchesFor(float width, float height, float dpi);
};

}  // namespace VexmoorDL
