#include "datalake/client_info.h"

#include <array>
#include <cmath>
#include <regex>
#include <utility>

#include "base/log.h"
#include "base/text.h"
#include "engine/core/application.h"
#include "engine/core/time.h"

namespace VexmoorDL {
namespace {

struct Held {
    std::optional<std::string> platform, deviceName, deviceModel, deviceType, operatingSystem,
        operatingSystemVersion, manufacturer, timezoneOffset, languageCode, locale;
};

Held& State() { return engine::Application::Current().State<Held>(); }

platform::IDevice* Device() {
    return engine::Application::Exists() ? engine::Application::Current().Platform().device : nullptr;
}

std::string RuntimePlatform() {
    auto* device = Device();
    return device ? device->PlatformName() : std::string();
}

std::string RawModel() {
    auto* device = Device();
    return device ? device->DeviceModel() : std::string();
}

template <typename Compute>
std::string Hold(std::optional<std::string>& slot, Compute compute) {
    if (!slot) slot = compute();
    return *slot;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 112> kDeviceNames{{
    {"iPhone1,1", "iPhone 1G"}, {"iPhone1,2", "iPhone 3G"}, {"iPhone2,1", "iPhone 3GS"},
    {"iPhone3,1", "iPhone 4"}, {"iPhone3,2", "iPhone 4"}, {"iPhone3,3", "iPhone 4"},
    {"iPhone4,1", "iPhone 4S"}, {"iPhone5,1", "iPhone 5"}, {"iPhone5,2", "iPhone 5"},
    {"iPhone5,3", "iPhone 5C"}, {"iPhone5,4", "iPhone 5C"}, {"iPhone6,1", "iPhone 5S"},
    {"iPhone6,2", "iPhone 5S"}, {"iPhone7,1", "iPhone 6 Plus"}, {"iPhone7,2", "iPhone 6"},
    {"iPhone8,1", "iPhone 6s"}, {"iPhone8,2", "iPhone 6s Plus"}, {"iPhone8,4", "iPhone SE"},
    {"iPhone9,1", "iPhone 7"}, {"iPhone9,3", "iPhone 7"}, {"iPhone9,2", "iPhone 7 Plus"},
    {"iPhone9,4", "iPhone 7 Plus"}, {"iPhone10,1", "iPhone 8"}, {"iPhone10,4", "iPhone 8"},
    {"iPhone10,2", "iPhone 8 Plus"}, {"iPhone10,5", "iPhone 8 Plus"}, {"iPhone10,3", "iPhone X"},
    {"iPhone10,6", "iPhone X"}, {"iPhone11,2", "iPhone XS"}, {"iPhone11,4", "iPhone XS Max"},
    {"iPhone11,6", "iPhone XS Max"}, {"iPhone11,8", "iPhone XR"}, {"iPhone12,1", "iPhone 11"},
    {"iPhone12,3", "iPhone 11 Pro"}, {"iPhone12,5", "iPhone 11 Pro Max"}, {"iPad1,1", "iPad 1G"},
    {"iPad2,1", "iPad 2"}, {"iPad2,2", "iPad 2"}, {"iPad2,3", "iPad 2"}, {"iPad2,4", "iPad 2"},
    {"iPad2,5", "iPad Mini 1G"}, {"iPad2,6", "iPad Mini 1G"}, {"iPad2,7", "iPad Mini 1G"},
    {"iPad3,1", "iPad 3G"}, {"iPad3,2", "iPad 3G"}, {"iPad3,3", "iPad 3G"}, {"iPad3,4", "iPad 4G"},
    {"iPad3,5", "iPad 4G"}, {"iPad3,6", "iPad 4G"}, {"iPad4,1", "iPad Air"}, {"iPad4,2", "iPad Air"},
    {"iPad4,3", "iPad Air"}, {"iPad4,4", "iPad Mini 2G"}, {"iPad4,5", "iPad Mini 2G"},
    {"iPad4,6", "iPad Mini 2G"}, {"iPad4,7", "iPad Mini 3"}, {"iPad4,8", "iPad Mini 3"},
    {"iPad4,9", "iPad Mini 3"}, {"iPad5,1", "iPad Mini 4"}, {"iPad5,2", "iPad Mini 4"},
    {"iPad5,3", "iPad Air 2"}, {"iPad5,4", "iPad Air 2"}, {"iPad6,3", "iPad Pro 9.7"},
    {"iPad6,4", "iPad Pro 9.7"}, {"iPad6,7", "iPad Pro 12.9"}, {"iPad6,8", "iPad Pro 12.9"},
    {"iPad6,11", "iPad 5G"}, {"iPad6,12", "iPad 5G"}, {"iPad7,1", "iPad Pro 12.9 2G"},
    {"iPad7,2", "iPad Pro 12.9 2G"}, {"iPad7,3", "iPad Pro 10.5"}, {"iPad7,4", "iPad Pro 10.5"},
    {"iPad7,5", "iPad 6G"}, {"iPad7,6", "iPad 6G"}, {"iPad7,11", "iPad 7G"}, {"iPad7,12", "iPad 7G"},
    {"iPad8,1", "iPad Pro 11 3G"}, {"iPad8,2", "iPad Pro 11 3G"}, {"iPad8,3", "iPad Pro 11 3G"},
    {"iPad8,4", "iPad Pro 11 3G"}, {"iPad8,5", "iPad Pro 12.9 3G"}, {"iPad8,6", "iPad Pro 12.9 3G"},
    {"iPad8,7", "iPad Pro 12.9 3G"}, {"iPad8,8", "iPad Pro 12.9 3G"}, {"iPad11,1", "iPad Mini 5"},
    {"iPad11,2", "iPad Mini 5"}, {"iPod1,1", "iPod Touch 1G"}, {"iPod2,1", "iPod Touch 2G"},
    {"iPod3,1", "iPod Touch 3G"}, {"iPod4,1", "iPod Touch 4G"}, {"iPod5,1", "iPod Touch 5G"},
    {"iPod7,1", "iPod Touch 6G"}, {"Amazon KFAPWA", "Kindle Fire HDX 8.9 (3rd Gen)"},
    {"Amazon KFAPWI", "Kindle Fire HDX 8.9 (3rd Gen)"}, {"Amazon KFARWI", "Fire HD 6 (4th Gen)"},
    {"Amazon KFASWI", "Fire HD 7 (4th Gen)"}, {"Amazon KFAUWI", "Fire 7 (2017)"},
    {"Amazon KFDOWI", "Fire HD 8 (2017)"}, {"Amazon KFGIWI", "Fire HD 8 (2016)"},
    {"Amazon KFJWA", "Kindle Fire HD 8.9 (2nd Gen)"}, {"Amazon KFJWI", "Kindle Fire HD 8.9 (2nd Gen)"},
    {"Amazon KFKAWI", "Fire HD 8 (2018)"}, {"Amazon KFMAWI", "Fire HD 10 (2019)"},
    {"Amazon KFMUWI", "Fire 7 (2019)"}, {"Amazon KFOT", "Kindle Fire (2nd Gen)"},
    {"Amazon KFSAWA", "Fire HDX 8.9 (4th Gen)"}, {"Amazon KFSOWI", "Kindle Fire HD 7 (3rd Gen)"},
    {"Amazon KFSUWI", "Fire HD 10 (2017)"}, {"Amazon KFTHWA", "Kindle Fire HDX 7 (3rd Gen)"},
    {"Amazon KFTHWI", "Kindle Fire HDX 7 (3rd Gen)"}, {"Amazon KFTT", "Kindle Fire HD 7 (2nd Gen)"},
    {"Amazon Kindle Fire", "Kindle Fire (1st Gen)"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kLanguages{{
    {"Afrikaans", "af"}, {"Arabic", "ar"}, {"Basque", "eu"}, {"Belarusian", "be"}, {"Bulgarian", "bg"},
    {"Catalan", "ca"}, {"Chinese", "zh"}, {"Czech", "cs"}, {"Danish", "da"}, {"Dutch", "nl"},
    {"English", "en"}, {"Estonian", "et"}, {"Faroese", "fo"}, {"Finnish", "fi"}, {"French", "fr"},
    {"German", "de"}, {"Greek", "el"}, {"Hebrew", "he"}, {"Hungarian", "hu"}, {"Icelandic", "is"},
    {"Indonesian", "id"}, {"Italian", "it"}, {"Japanese", "ja"}, {"Korean", "ko"}, {"Latvian", "lv"},
    {"Lithuanian", "lt"}, {"Norwegian", "nn"}, {"Polish", "pl"}, {"Portuguese", "pt"}, {"Romanian", "ro"},
    {"Russian", "ru"}, {"Serbo-Croatian", "sr"}, {"Slovak", "sk"}, {"Slovenian", "sl"}, {"Spanish", "es"},
    {"Swedish", "sv"}, {"Thai", "th"}, {"Turkish", "tr"}, {"Ukrainian", "uk"}, {"Vietnamese", "vi"},
}};

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> names) {
    for (const auto name : names) {
        if (base::EqualsIgnoreCaseAscii(value, name)) return true;
    }
    return false;
}

}  // namespace

// The platform reports its own name ("Linux", "Android", "iOS", ...); the codes follow it.
std::string ClientInfo::PlatformFor(std::string_view runtime, bool handheld) {
    if (IsOneOf(runtime, {"macOS", "OSX", "Mac"})) return "MAC_CLIENT";
    if (IsOneOf(runtime, {"Windows", "Linux"})) return "PC_CLIENT";
    if (IsOneOf(runtime, {"iOS", "iPhone", "iPad"})) return "IOS";
    if (IsOneOf(runtime, {"Android", "Tizen", "SamsungTV"})) return "ANDROID";
    if (IsOneOf(runtime, {"WebGL", "Web"})) return "WEB";
    if (IsOneOf(runtime, {"WindowsStore", "UWP"})) return handheld ? "WINDOWS_MOBILE" : "PC_CLIENT";
    if (IsOneOf(runtime, {"WindowsPhone"})) return "WINDOWS_MOBILE";
    if (IsOneOf(runtime, {"BlackBerry"})) return "BLACKBERRY";
    if (IsOneOf(runtime, {"PS3"})) return "PS3";
    if (IsOneOf(runtime, {"PS4"})) return "PS4";
    if (IsOneOf(runtime, {"PSVita"})) return "PSVITA";
    if (IsOneOf(runtime, {"Xbox360"})) return "XBOX360";
    if (IsOneOf(runtime, {"XboxOne"})) return "XBOXONE";
    if (IsOneOf(runtime, {"tvOS", "AppleTV"})) return "IOS_TV";
    if (IsOneOf(runtime, {"WiiU"})) return "WIIU";
    if (IsOneOf(runtime, {"Switch"})) return "SWITCH";
    return "UNKNOWN";
}

std::string ClientInfo::DeviceNameFor(std::string_view model) {
    for (const auto& [id, name] : kDeviceNames) {
        if (id == model) return std::string(name);
    }
    return Trim(model, 72);
}

std::string ClientInfo::DeviceTypeFor(std::string_view runtime, int kind, std::string_view model, bool tablet) {
    if (IsOneOf(runtime, {"SamsungTV", "tvOS", "AppleTV"})) return "TV";
    switch (static_cast<platform::DeviceKind>(kind)) {
        case platform::DeviceKind::Handheld:
            if (base::StartsWith(model, "iPhone")) return "MOBILE_PHONE";
            if (base::StartsWith(model, "iPad")) return "TABLET";
            return tablet ? "TABLET" : "MOBILE_PHONE";
        case platform::DeviceKind::Console: return "CONSOLE";
        case platform::DeviceKind::Desktop: return "PC";
        default: return "UNKNOWN";
    }
}

std::string ClientInfo::OperatingSystemFor(std::string_view runtime, std::string_view description,
                                           std::string_view model) {
    if (IsOneOf(runtime, {"tvOS", "AppleTV"})) return "TVOS";
    const std::string os = base::ToUpper(description);
    if (base::Contains(os, "WINDOWS")) return "WINDOWS";
    if (base::Contains(os, "OSX") || base::Contains(os, "MAC")) return "OSX";
    if (base::Contains(os, "IOS") || base::Contains(os, "IPHONE") || base::Contains(os, "IPAD")) return "IOS";
    if (base::Contains(os, "LINUX")) return "LINUX";
    if (base::Contains(os, "ANDROID")) return base::Contains(base::ToUpper(model), "AMAZON") ? "FIREOS" : "ANDROID";
    if (base::Contains(os, "BLACKBERRY")) return "BLACKBERRY";
    return "UNKNOWN";
}

std::string ClientInfo::OperatingSystemVersionFor(std::string_view description) {
    static const std::regex pattern(R"([\d|\.]+)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(description.begin(), description.end(), match, pattern)) return "";
    return match.str();
}

std::string ClientInfo::TimezoneOffsetFor(int utcOffsetMinutes) {
    const int hours = utcOffsetMinutes / 60;
    return fmt::format("{}{:02}", hours >= 0 ? "+" : "-", std::abs(hours));
}

std::string ClientInfo::LanguageCodeFor(std::string_view systemLanguage) {
    for (const auto& [name, code] : kLanguages) {
        if (name == systemLanguage) return std::string(code);
    }
    return "en";
}

float ClientInfo::ScreenSizeInchesFor(float width, float height, float dpi) {
    if (dpi <= 0) return 0;
    const float w = width / dpi, h = height / dpi;
    return std::sqrt(w * w + h * h);
}

std::string ClientInfo::Trim(std::string_view text, std::size_t length) {
    return base::SubstringByCodePoints(text, 0, length);
}

// ---- computing operations: each works its fact out anew --------------------------------------

std::string ClientInfo::GetPlatform() {
    auto* device = Device();
    return PlatformFor(RuntimePlatform(), device && device->Kind() == platform::DeviceKind::Handheld);
}

std::string ClientInfo::GetDeviceName() { return DeviceNameFor(RawModel()); }
std::string ClientInfo::GetDeviceModel() { return Trim(RawModel(), 72); }

std::string ClientInfo::GetDeviceType() {
    auto* device = Device();
    const int kind = static_cast<int>(device ? device->Kind() : platform::DeviceKind::Unknown);
    return DeviceTypeFor(RuntimePlatform(), kind, RawModel(), IsTablet());
}

std::string ClientInfo::GetOperatingSystem() {
    auto* device = Device();
    return OperatingSystemFor(RuntimePlatform(), device ? device->OperatingSystem() : "", RawModel());
}

std::optional<std::string> ClientInfo::GetOperatingSystemVersion() {
    try {
        auto* device = Device();
        return OperatingSystemVersionFor(device ? device->OperatingSystem() : "");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string ClientInfo::GetManufacturer() {
    auto* device = Device();
    return Trim(device ? device->Manufacturer() : "", 72);
}

std::string ClientInfo::GetCurrentTimezoneOffset() {
    if (!engine::Application::Exists() || engine::Application::Current().Platform().clock == nullptr) {
        base::Log::Warning("Failed to retrieve timezone offset");
        return TimezoneOffsetFor(0);
    }
    return TimezoneOffsetFor(engine::Time::UtcOffsetMinutes());
}

std::optional<std::string> ClientInfo::GetCountryCode() { return std::nullopt; }

std::string ClientInfo::GetLanguageCode() {
    auto* device = Device();
    return LanguageCodeFor(device ? device->Language() : "");
}

std::string ClientInfo::GetLocale() {
    const auto country = CountryCode();
    return country ? LanguageCode() + "_" + *country : LanguageCode() + "_ZZ";
}

// ---- properties: worked out at the first reading and held ---------------------------------------

std::string ClientInfo::Platform() { return Hold(State().platform, GetPlatform); }
std::string ClientInfo::DeviceName() { return Hold(State().deviceName, GetDeviceName); }
std::string ClientInfo::DeviceModel() { return Hold(State().deviceModel, GetDeviceModel); }
std::string ClientInfo::DeviceType() { return Hold(State().deviceType, GetDeviceType); }
std::string ClientInfo::OperatingSystem() { return Hold(State().operatingSystem, GetOperatingSystem); }

std::optional<std::string> ClientInfo::OperatingSystemVersion() {
    auto& slot = State().operatingSystemVersion;
    if (!slot) slot = GetOperatingSystemVersion();
    return slot;
}

std::string ClientInfo::Manufacturer() { return Hold(State().manufacturer, GetManufacturer); }
std::string ClientInfo::TimezoneOffset() { return Hold(State().timezoneOffset, GetCurrentTimezoneOffset); }
std::optional<std::string> ClientInfo::CountryCode() { return GetCountryCode(); }
std::string ClientInfo::LanguageCode() { return Hold(State().languageCode, GetLanguageCode); }
std::string ClientInfo::Locale() { return Hold(State().locale, GetLocale); }

bool ClientInfo::RuntimePlatformIs(std::string_view platformName) {
    return base::EqualsIgnoreCaseAscii(RuntimePlatform(), platformName);
}

float ClientInfo::ScreenSizeInches() {
    if (!engine::Application::Exists()) return 0;
    auto& app = engine::Application::Current();
    auto* device = Device();
    return ScreenSizeInchesFor(static_cast<float>(app.ScreenWidth()), static_cast<float>(app.ScreenHeight()),
                               device ? device->ScreenDpi() : 0);
}

bool ClientInfo::IsTablet() { return ScreenSizeInches() > 6.0f; }

}  // namespace VexmoorDL
