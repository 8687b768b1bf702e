/*
 * Supplies the name tables of the game's enums and turns text into their members. Each Entries()
 * pairs names with members for the engine's enum functions, and StringToEnum parses through those
 * functions and logs what it cannot read. The StringTo... wrappers then decide what a failed parse
 * means to the caller: a fixed member for places, reasons, popups and stores, or an empty optional
 * for currencies and screens. The tables are written by hand next to enums declared in the header,
 * so a member added or renamed there needs the same change here.
 */
#include "framework/constants/constants.h"

#include "base/log.h"
#include "base/url.h"

using Vexmoor::CURRENCY;
using Vexmoor::PLACE;
using Vexmoor::POPUP;
using Vexmoor::REASON;
using Vexmoor::SCREEN;
using Vexmoor::STORE;

std::span<const engine::EnumEntry<STORE>> engine::EnumTraits<STORE>::Entries() {
    // Static storage is required: the function returns a span, which does not own the rows, and a
    // table on the stack would be gone by the time the caller reads it. The same holds for the
    // other tables.
    static constexpr engine::EnumEntry<STORE> entries[] = {
        {"Unknown", STORE::Unknown},     {"Facebook", STORE::Facebook},   {"Appstore", STORE::Appstore},
        {"GooglePlay", STORE::GooglePlay}, {"WindowsStore", STORE::WindowsStore}, {"MacStore", STORE::MacStore},
        {"Amazon", STORE::Amazon},       {"Huawei", STORE::Huawei},       {"EditorWindows", STORE::EditorWindows},
        {"EditorMac", STORE::EditorMac}};
    return entries;
}

std::span<const engine::EnumEntry<PLACE>> engine::EnumTraits<PLACE>::Entries() {
    // The names are data as well as labels: they serve as placement text, so changing a string
    // here changes what adverts and analytics receive, even if the member keeps its number.
    static constexpr engine::EnumEntry<PLACE> entries[] = {
        {"Loading", PLACE::Loading},       {"NewLoading", PLACE::NewLoading},
        {"Expand", PLACE::Expand},         {"Progress", PLACE::Progress},
        {"Shop", PLACE::Shop},             {"Promo", PLACE::Promo},
        {"Project", PLACE::Project},       {"Playnext", PLACE::Playnext},
        {"Main", PLACE::Main},             {"Game", PLACE::Game},
        {"Not_enough_coins", PLACE::Not_enough_coins}, {"Shop_coins", PLACE::Shop_coins},
        {"Shop_booster", PLACE::Shop_booster}, {"TrophyRoad", PLACE::TrophyRoad}};
    return entries;
}

std::span<const engine::EnumEntry<CURRENCY>> engine::EnumTraits<CURRENCY>::Entries() {
    // These strings are matched against the currencyId of reward and price items, so renaming one
    // stops existing items that use the old name from resolving.
    static constexpr engine::EnumEntry<CURRENCY> entries[] = {
        {"Vip", CURRENCY::Vip},     {"Level", CURRENCY::Level},         {"Project", CURRENCY::Project},
        {"Coins", CURRENCY::Coins}, {"Hint", CURRENCY::Hint},           {"HintMulty", CURRENCY::HintMulty},
        {"HintTarget", CURRENCY::HintTarget}, {"Sun", CURRENCY::Sun}};
    return entries;
}

std::span<const engine::EnumEntry<REASON>> engine::EnumTraits<REASON>::Entries() {
    // Names are unique only within one enum. "Vip" is 7 here, 1 in CURRENCY and 5 in POPUP, so a
    // stored name or number means nothing without its enum.
    static constexpr engine::EnumEntry<REASON> entries[] = {
        {"Iap", REASON::Iap},         {"Newuser", REASON::Newuser},       {"Ads", REASON::Ads},
        {"Cheat", REASON::Cheat},     {"ProgressRewards", REASON::ProgressRewards},
        {"HourlyBonus", REASON::HourlyBonus}, {"Buy", REASON::Buy},       {"Vip", REASON::Vip},
        {"Project", REASON::Project}, {"Patch", REASON::Patch},           {"Booster", REASON::Booster},
        {"Word", REASON::Word},       {"Extrawords", REASON::Extrawords}, {"Combo", REASON::Combo},
        {"Refill", REASON::Refill}};
    return entries;
}

std::span<const engine::EnumEntry<POPUP>> engine::EnumTraits<POPUP>::Entries() {
    // The spelling, including the lower case of starter_pack, has to stay in step with the popup
    // assets, because a popup's name serves as its asset name unless it is mapped to another.
    static constexpr engine::EnumEntry<POPUP> entries[] = {
        {"PurchaseSuccess", POPUP::PurchaseSuccess}, {"PurchaseFailed", POPUP::PurchaseFailed},
        {"ConnectionProblem", POPUP::ConnectionProblem}, {"Update", POPUP::Update},
        {"GDPR", POPUP::GDPR}, {"Vip", POPUP::Vip}, {"NotEnoughCoins", POPUP::NotEnoughCoins},
        {"Message", POPUP::Message}, {"GDPRForget", POPUP::GDPRForget}, {"Project", POPUP::Project},
        {"Consent", POPUP::Consent}, {"LevelCompleted", POPUP::LevelCompleted}, {"MessageOld", POPUP::MessageOld},
        {"RateUs", POPUP::RateUs}, {"RewardAd", POPUP::RewardAd}, {"RewardAdWatched", POPUP::RewardAdWatched},
        {"Settings", POPUP::Settings}, {"Shop", POPUP::Shop}, {"starter_pack", POPUP::starter_pack},
        {"Sale", POPUP::Sale},
        {"SkinsShop", POPUP::SkinsShop}, {"OfferWallFAQ", POPUP::OfferWallFAQ},
        {"OfferWallSalePromo", POPUP::OfferWallSalePromo}};
    return entries;
}

std::span<const engine::EnumEntry<SCREEN>> engine::EnumTraits<SCREEN>::Entries() {
    static constexpr engine::EnumEntry<SCREEN> entries[] = {
        {"main", SCREEN::main}, {"trophyRoad", SCREEN::trophyRoad}, {"game", SCREEN::game}, {"level", SCREEN::level}};
    return entries;
}

namespace Vexmoor {

// The body is in this source file while the header only declares the template, so a call from
// another file needs an instantiation for its enum provided here.
template <engine::DescribedEnum E>
std::optional<E> ConstantsConvert::StringToEnum(std::string_view text, std::string_view enumName) {
    // The test asks whether a value was found, not whether it is non-zero: "Unknown" for STORE
    // yields member 0 and returns here without a warning.
    if (auto value = engine::ParseEnum<E>(text)) return value;
    base::Log::Warning("ConstantsConvert {} doesn't contain any values with name: {}", enumName, text);
    return std::nullopt;
}

PLACE ConstantsConvert::StringToPlace(std::string_view text) {
    // The caller cannot tell a failed parse from the text "Loading", since both give
    // PLACE::Loading; only the logged warning differs. The next three conversions fall back in the
    // same way.
    return StringToEnum<PLACE>(text, "PLACE").value_or(PLACE::Loading);
}
REASON ConstantsConvert::StringToReason(std::string_view text) {
    return StringToEnum<REASON>(text, "REASON").value_or(REASON::Iap);
}
POPUP ConstantsConvert::StringToPopup(std::string_view text) {
    return StringToEnum<POPUP>(text, "POPUP").value_or(POPUP::PurchaseSuccess);
}
STORE ConstantsConvert::StringToStore(std::string_view text) {
    return StringToEnum<STORE>(text, "STORE").value_or(STORE::Unknown);
}
std::optional<CURRENCY> ConstantsConvert::StringToCurrency(std::string_view text) {
    // CURRENCY has no member with value 0, so there is no zero member to fall back on and the
    // empty result is passed on. CurrencyReward caches only a found value, so an unknown id comes
    // through here, and is logged, at each request.
    return StringToEnum<CURRENCY>(text, "CURRENCY");
}
std::optional<SCREEN> ConstantsConvert::StringToScreen(std::string_view text) {
    return StringToEnum<SCREEN>(text, "SCREEN");
}

// Fits the fixed result of GetCurrentStore(), and the two must change together if the build
// targets another store. An '&' in the id is escaped to "%26" and so stays part of the id.
// GetCurrentReviewAppLink returns this same link.
std::string StoreConstants::GetCurrentStoreAppLink(const std::string& appId) {
    // The id may come from remote values: escaped, it cannot add to the link.
    return "https://play.google.com/store/apps/details?id=" + base::QueryEscape(appId);
}

}  // namespace Vexmoor
