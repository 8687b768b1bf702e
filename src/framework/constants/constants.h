#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace Vexmoor {

enum class STORE : std::int32_t {
    Unknown = 0, Facebook = 1, Appstore = 2, GooglePlay = 3, WindowsStore = 4,
    MacStore = 5, Amazon = 6, Huawei = 7, EditorWindows = 8, EditorMac = 9,
};

/// A place in the game; its name is also the placement text for adverts and analytics.
enum class PLACE : std::int32_t {
    Loading = 0, NewLoading = 1, Expand = 2, Progress = 3, Shop = 4, Promo = 5,
    Project = 100, Playnext = 101, Main = 102, Game = 103, Not_enough_coins = 104,
    Shop_coins = 105, Shop_booster = 106, TrophyRoad = 107,
};

/// A currency; its name is also its id in reward and price items.
enum class CURRENCY : std::int32_t {
    Vip = 1, Level = 2, Project = 100, Coins = 101, Hint = 102, HintMulty = 103, HintTarget = 104, Sun = 105,
};

/// Why a balance changes; its name is the item type in analytics.
enum class REASON : std::int32_t {
    Iap = 0, Newuser = 1, Ads = 2, Cheat = 3, ProgressRewards = 4, HourlyBonus = 5, Buy = 6, Vip = 7,
    Project = 100, Patch = 101, Booster = 102, Word = 103, Extrawords = 104, Combo = 105, Refill = 106,
};

/// A popup's id; its name is the popup's asset name unless the popup service maps it to another.
enum class POPUP : std::int32_t {
    PurchaseSuccess = 0, PurchaseFailed = 1, ConnectionProblem = 2, Update = 3, GDPR = 4, Vip = 5,
    NotEnoughCoins = 6, Message = 7, GDPRForget = 8, Project = 100, Consent = 101, LevelCompleted = 102,
    MessageOld = 103, RateUs = 104, RewardAd = 105, RewardAdWatched = 106, Settings = 107, Shop = 108,
    starter_pack = 109, Sale = 110, SkinsShop = 111, OfferWallFAQ = 112, OfferWallSalePromo = 113,
};

/// The word game's screens.
enum class SCREEN : std::int32_t { main = 0, trophyRoad = 1, game = 2, level = 3 };

/// The member's name; a value without a member as its decimal number.
template <engine::DescribedEnum E>
std::string ToString(E value) {
    return engine::EnumName(value);
}

/// Text to member, ignoring case and white space around, taking numbers and comma-separated lists.
/// A text that gives no value is logged and gives 0, or no value for the optional forms.
class ConstantsConvert {
public:
    static PLACE StringToPlace(std::string_view text);
    static REASON StringToReason(std::string_view text);
    static POPUP StringToPopup(std::string_view text);
    static STORE StringToStore(std::string_view text);
    static std::optional<CURRENCY> StringToCurrency(std::string_view text);
    static std::optional<SCREEN> StringToScreen(std::string_view text);

    template <engine::DescribedEnum E>
    static std::optional<E> StringToEnum(std::string_view text, std::string_view enumName);
};

/// Which store the build is for, and the links to the app's page there.
class StoreConstants {
public:
    static STORE GetCurrentStore() { return STORE::GooglePlay; }
    static std::string GetCurrentStoreAppLink(const std::string& appId);
    static std::string GetCurrentReviewAppLink(const std::string& appId) { return GetCurrentStoreAppLink(appId); }
};

}  // namespace Vexmoor

template <>
struct engine::EnumTraits<Vexmoor::STORE> {
    static std::span<const engine::EnumEntry<Vexmoor::STORE>> Entries();
};
template <>
struct engine::EnumTraits<Vexmoor::PLACE> {
    static std::span<const engine::EnumEntry<Vexmoor::PLACE>> Entries();
};
template <>
struct engine::EnumTraits<Vexmoor::CURRENCY> {
    static std::span<const engine::EnumEntry<Vexmoor::CURRENCY>> Entries();
};
template <>
struct engine::EnumTraits<Vexmoor::REASON> {
    static std::span<const engine::EnumEntry<Vexmoor::REASON>> Entries();
};
template <>
struct engine::EnumTraits<Vexmoor::POPUP> {
    static std::span<const engine::EnumEntry<Vexmoor::POPUP>> Entries();
};
template <>
struct engine::EnumTraits<Vexmoor::SCREEN> {
    static std::span<const engine::EnumEntry<Vexmoor::SCREEN>> Entries();
};
