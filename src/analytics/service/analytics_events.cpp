/*
 * Gives the analytics enumerations their text names and holds one event's key and parameters for
 * the adapters. The two tables pair enumerators with the names that the engine's enumeration
 * support works from. An AnalyticsEvent rewrites its key once, on construction, and from then on
 * answers questions about its parameters. Integer goes through Text, and Text through ValueText,
 * so a value stored as an integer and one stored as digits read the same.
 */
#include "analytics/service/analytics_events.h"

#include "base/text.h"

using Vexmoor::Analytics::AnalyticsEvents;
using Vexmoor::Analytics::AnalyticsProperties;

// Holds every enumerator, in declaration order. A new enumerator needs a line here too, spelled
// like the enumerator, because the member's name is the key that is sent. Names ending in an
// underscore, such as vx_store_, are listed as bare prefixes without the value a caller appends.
std::span<const engine::EnumEntry<AnalyticsEvents>> engine::EnumTraits<AnalyticsEvents>::Entries() {
    // Static, because the returned span only points at the array and owns nothing; a plain local
    // would be gone when the caller reads it.
    static constexpr engine::EnumEntry<AnalyticsEvents> entries[] = {
        {"vx_loading_start", AnalyticsEvents::vx_loading_start},
        {"vx_loading_end", AnalyticsEvents::vx_loading_end},
        {"vx_loading_step", AnalyticsEvents::vx_loading_step},
        {"vx_store_", AnalyticsEvents::vx_store_},
        {"vx_purchase_checkout", AnalyticsEvents::vx_purchase_checkout},
        {"vx_purchase_success", AnalyticsEvents::vx_purchase_success},
        {"vx_purchase_error", AnalyticsEvents::vx_purchase_error},
        {"vx_purchase_canceled", AnalyticsEvents::vx_purchase_canceled},
        {"vx_purchase_first_", AnalyticsEvents::vx_purchase_first_},
        {"vx_purchase_not_found", AnalyticsEvents::vx_purchase_not_found},
        {"vx_shop_show", AnalyticsEvents::vx_shop_show},
        {"vx_shop_click", AnalyticsEvents::vx_shop_click},
        {"vx_ads_rewarded_button_showed", AnalyticsEvents::vx_ads_rewarded_button_showed},
        {"vx_ads_rewarded_button_click", AnalyticsEvents::vx_ads_rewarded_button_click},
        {"vx_ads_rewarded_showed", AnalyticsEvents::vx_ads_rewarded_showed},
        {"vx_ads_rewarded_complete", AnalyticsEvents::vx_ads_rewarded_complete},
        {"vx_ads_rewarded_canceled", AnalyticsEvents::vx_ads_rewarded_canceled},
        {"vx_ads_rewarded_error", AnalyticsEvents::vx_ads_rewarded_error},
        {"vx_ads_insterstitial_showed", AnalyticsEvents::vx_ads_insterstitial_showed},
        {"vx_ads_insterstitial_closed", AnalyticsEvents::vx_ads_insterstitial_closed},
        {"vx_ads_banner_showed", AnalyticsEvents::vx_ads_banner_showed},
        {"vx_tutorial_started", AnalyticsEvents::vx_tutorial_started},
        {"vx_tutorial_step", AnalyticsEvents::vx_tutorial_step},
        {"vx_tutorial_completed", AnalyticsEvents::vx_tutorial_completed},
        {"vx_user_level", AnalyticsEvents::vx_user_level},
        {"vx_first_click", AnalyticsEvents::vx_first_click},
        {"vx_btn_click", AnalyticsEvents::vx_btn_click},
        {"vx_scene_changed", AnalyticsEvents::vx_scene_changed},
        {"vx_popup_opened", AnalyticsEvents::vx_popup_opened},
        {"vx_popup_closed", AnalyticsEvents::vx_popup_closed},
        {"vx_screen_opened", AnalyticsEvents::vx_screen_opened},
        {"vx_promo_show", AnalyticsEvents::vx_promo_show},
        {"vx_promo_showed", AnalyticsEvents::vx_promo_showed},
        {"vx_promo_completed", AnalyticsEvents::vx_promo_completed},
        {"vx_promo_closed", AnalyticsEvents::vx_promo_closed},
        {"vx_level_opened", AnalyticsEvents::vx_level_opened},
        {"vx_level_started", AnalyticsEvents::vx_level_started},
        {"vx_level_failed", AnalyticsEvents::vx_level_failed},
        {"vx_level_completed", AnalyticsEvents::vx_level_completed},
        {"vx_level_", AnalyticsEvents::vx_level_},
        {"vx_quest_start", AnalyticsEvents::vx_quest_start},
        {"vx_quest_complete", AnalyticsEvents::vx_quest_complete},
        {"vx_new_score", AnalyticsEvents::vx_new_score},
        {"vx_achievement", AnalyticsEvents::vx_achievement},
        {"vx_resources_add", AnalyticsEvents::vx_resources_add},
        {"vx_resources_remove", AnalyticsEvents::vx_resources_remove},
        {"vx_daily_bonus_collect", AnalyticsEvents::vx_daily_bonus_collect},
        {"vx_social_signup", AnalyticsEvents::vx_social_signup},
        {"vx_request_checkout", AnalyticsEvents::vx_request_checkout},
        {"vx_request_success", AnalyticsEvents::vx_request_success},
        {"vx_share_checkout", AnalyticsEvents::vx_share_checkout},
        {"vx_share_success", AnalyticsEvents::vx_share_success},
        {"vx_rateus_show", AnalyticsEvents::vx_rateus_show},
        {"vx_rateus_completed", AnalyticsEvents::vx_rateus_completed},
        {"vx_support_initiate", AnalyticsEvents::vx_support_initiate},
        {"vx_support_write", AnalyticsEvents::vx_support_write},
        {"vx_support_send", AnalyticsEvents::vx_support_send},
        {"vx_support_sent", AnalyticsEvents::vx_support_sent},
        {"vx_session_start_", AnalyticsEvents::vx_session_start_},
        {"vx_lifetime", AnalyticsEvents::vx_lifetime},
        {"vx_lifetime_", AnalyticsEvents::vx_lifetime_},
        {"vx_gdpr_show", AnalyticsEvents::vx_gdpr_show},
        {"vx_gdpr_accept", AnalyticsEvents::vx_gdpr_accept},
        {"vx_gdpr_forget_click", AnalyticsEvents::vx_gdpr_forget_click},
        {"vx_gdpr_forgeted", AnalyticsEvents::vx_gdpr_forgeted},
        {"vx_gdpr_ios_permission", AnalyticsEvents::vx_gdpr_ios_permission},
    };
    return entries;
}

// The counterpart for parameter keys, with the same duty to keep table and enumeration in step.
// AnalyticsService and the read-outs of AnalyticsEvent write these names as string literals, so
// renaming one here does not rename it there.
std::span<const engine::EnumEntry<AnalyticsProperties>> engine::EnumTraits<AnalyticsProperties>::Entries() {
    static constexpr engine::EnumEntry<AnalyticsProperties> entries[] = {
        {"pr_user_id", AnalyticsProperties::pr_user_id},
        {"pr_level", AnalyticsProperties::pr_level},
        {"pr_level_type", AnalyticsProperties::pr_level_type},
        {"pr_level_score", AnalyticsProperties::pr_level_score},
        {"pr_content", AnalyticsProperties::pr_content},
        {"pr_content_id", AnalyticsProperties::pr_content_id},
        {"pr_content_type", AnalyticsProperties::pr_content_type},
        {"pr_placement", AnalyticsProperties::pr_placement},
        {"pr_currency", AnalyticsProperties::pr_currency},
        {"pr_event_name", AnalyticsProperties::pr_event_name},
        {"pr_item_id", AnalyticsProperties::pr_item_id},
        {"pr_item_type", AnalyticsProperties::pr_item_type},
        {"pr_amount", AnalyticsProperties::pr_amount},
        {"pr_balance_amount", AnalyticsProperties::pr_balance_amount},
        {"pr_social_type", AnalyticsProperties::pr_social_type},
        {"pr_purchases_count", AnalyticsProperties::pr_purchases_count},
        {"pr_step", AnalyticsProperties::pr_step},
        {"pr_reason", AnalyticsProperties::pr_reason},
        {"pr_receipt", AnalyticsProperties::pr_receipt},
    };
    return entries;
}

namespace Vexmoor::Analytics {

// An integer 42 becomes "42" and a negative one keeps its minus sign; a text is returned
// unchanged, even when empty.
std::string ValueText(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    // std::get throws std::bad_variant_access when the value holds something else, so a further
    // kind added to AnalyticsValue needs its own branch above.
    return std::get<std::string>(value);
}

// Rewrites its own copy of the key, so the caller's string keeps its form. The parameters are
// taken by value and moved in, which lets a caller hand over a temporary without copying it.
AnalyticsEvent::AnalyticsEvent(const std::string& eventKey, AnalyticsParameters parameters_)
    : key(eventKey), parameters(std::move(parameters_)) {
    // Each mark becomes its own underscore, so the length stays the same: "shop: item.1" turns
    // into "shop__item_1". Parameter names and values are not touched.
    for (char& ch : key) {
        if (ch == ':' || ch == ' ' || ch == '.') ch = '_';
    }
}

// Scans from the front and stops at the first match, so of two parameters with the same name the
// earlier one counts. The comparison is exact, including case.
std::string AnalyticsEvent::Text(std::string_view parameter) const {
    for (const auto& [name, value] : parameters) {
        if (name == parameter) return ValueText(value);
    }
    // An absent parameter and one holding an empty text give the same answer; a caller who must
    // tell them apart has to look through Parameters().
    return {};
}

std::int32_t AnalyticsEvent::Integer(std::string_view parameter) const {
    // Parsing the text lets both stored forms work: level 7 as an integer and "7" as a text each
    // give 7. A missing parameter yields "", which becomes 0 and cannot be told from a stored 0.
    return base::ParseInt32(Text(parameter)).value_or(0);
}

}  // namespace Vexmoor::Analytics
