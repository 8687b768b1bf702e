#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/object.h"
#include "framework/contracts/analytics_manager.h"

namespace Vexmoor::Analytics {

/// The event keys; the key sent is the member's name. A name ending in "_" is a prefix to which
/// the caller appends a value. The values are stored in adapter settings and never change.
enum class AnalyticsEvents : std::int32_t {
    vx_loading_start = 0,
    vx_loading_end = 1,
    vx_loading_step = 2,
    vx_store_ = 3,
    vx_purchase_checkout = 4,
    vx_purchase_success = 5,
    vx_purchase_error = 6,
    vx_purchase_canceled = 7,
    vx_purchase_first_ = 8,
    vx_purchase_not_found = 9,
    vx_shop_show = 10,
    vx_shop_click = 11,
    vx_ads_rewarded_button_showed = 12,
    vx_ads_rewarded_button_click = 13,
    vx_ads_rewarded_showed = 14,
    vx_ads_rewarded_complete = 15,
    vx_ads_rewarded_canceled = 16,
    vx_ads_rewarded_error = 17,
    vx_ads_insterstitial_showed = 18,
    vx_ads_insterstitial_closed = 19,
    vx_ads_banner_showed = 20,
    vx_tutorial_started = 21,
    vx_tutorial_step = 22,
    vx_tutorial_completed = 23,
    vx_user_level = 24,
    vx_first_click = 25,
    vx_btn_click = 26,
    vx_scene_changed = 27,
    vx_popup_opened = 28,
    vx_popup_closed = 29,
    vx_screen_opened = 30,
    vx_promo_show = 31,
    vx_promo_showed = 32,
    vx_promo_completed = 33,
    vx_promo_closed = 34,
    vx_level_opened = 35,
    vx_level_started = 36,
    vx_level_failed = 37,
    vx_level_completed = 38,
    vx_level_ = 39,
    vx_quest_start = 40,
    vx_quest_complete = 41,
    vx_new_score = 42,
    vx_achievement = 43,
    vx_resources_add = 44,
    vx_resources_remove = 45,
    vx_daily_bonus_collect = 46,
    vx_social_signup = 47,
    vx_request_checkout = 48,
    vx_request_success = 49,
    vx_share_checkout = 50,
    vx_share_success = 51,
    vx_rateus_show = 52,
    vx_rateus_completed = 53,
    vx_support_initiate = 54,
    vx_support_write = 55,
    vx_support_send = 56,
    vx_support_sent = 57,
    vx_session_start_ = 58,
    vx_lifetime = 59,
    vx_lifetime_ = 60,
    vx_gdpr_show = 61,
    vx_gdpr_accept = 62,
    vx_gdpr_forget_click = 63,
    vx_gdpr_forgeted = 64,
    vx_gdpr_ios_permission = 65,
};

/// The parameter keys; the key sent is the member's name.
enum class AnalyticsProperties : std::int32_t {
    pr_user_id = 0,
    pr_level = 1,
    pr_level_type = 2,
    pr_level_score = 3,
    pr_content = 4,
    pr_content_id = 5,
    pr_content_type = 6,
    pr_placement = 7,
    pr_currency = 8,
    pr_event_name = 9,
    pr_item_id = 10,
    pr_item_type = 11,
    pr_amount = 12,
    pr_balance_amount = 13,
    pr_social_type = 14,
    pr_purchases_count = 15,
    pr_step = 16,
    pr_reason = 17,
    pr_receipt = 18,
};

/// One queued event of an adapter: the prepared key and the parameters it owns.
class AnalyticsEvent {
public:
    AnalyticsEvent(const std::string& eventKey, AnalyticsParameters parameters);

    /// The caller's key with every ":", blank and "." replaced by "_".
    const std::string& EventKey() const { return key; }
    const AnalyticsParameters& Parameters() const { return parameters; }

    /// A text read-out: "" when absent; an integer as its decimal digits.
    std::string Text(std::string_view parameter) const;
    /// An integer read-out: 0 when absent or not a decimal number.
    std::int32_t Integer(std::string_view parameter) const;

    std::string pr_amount() const { return Text("pr_amount"); }
    std::string pr_currency() const { return Text("pr_currency"); }
    std::string pr_content_id() const { return Text("pr_content_id"); }
    std::string pr_content_type() const { return Text("pr_content_type"); }
    std::string pr_placement() const { return Text("pr_placement"); }
    std::string pr_reason() const { return Text("pr_reason"); }
    std::string pr_receipt() const { return Text("pr_receipt"); }
    std::string pr_level_type() const { return Text("pr_level_type"); }
    std::int32_t pr_level() const { return Integer("pr_level"); }
    std::int32_t pr_level_score() const { return Integer("pr_level_score"); }
    std::int32_t pr_step() const { return Integer("pr_step"); }

private:
    std::string key;
    AnalyticsParameters parameters;
};

/// The text of a parameter value: a text as it is, an integer in decimal digits.
std::string ValueText(const AnalyticsValue& value);

}  // namespace Vexmoor::Analytics

template <>
struct engine::EnumTraits<Vexmoor::Analytics::AnalyticsEvents> {
    static std::span<const engine::EnumEntry<Vexmoor::Analytics::AnalyticsEvents>> Entries();
};
template <>
struct engine::EnumTraits<Vexmoor::Analytics::AnalyticsProperties> {
    static std::span<const engine::EnumEntry<Vexmoor::Analytics::AnalyticsProperties>> Entries();
};
