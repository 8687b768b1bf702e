/*
 * Registers the framework, screen, analytics, economy and ads types in one app, then runs the
 * shared scene-loading check over the ads registration. The other modules' types are already known
 * when that check begins.
 */
#include <gtest/gtest.h>

#include "ads/register_types.h"
#include "analytics/register_types.h"
#include "economy/register_types.h"
#include "framework/register_types.h"
#include "tests/support/scene_types.h"
#include "ui/register_types.h"

namespace {

TEST(AdsTypes, EveryComponentLoadsFromScene) {
    test::TestApp t;
    Vexmoor::RegisterFrameworkTypes(t.app->Types());
    Vexmoor::UI::RegisterScreensTypes(t.app->Types());
    Vexmoor::Analytics::RegisterAnalyticsTypes(t.app->Types());
    Vexmoor::Currency::RegisterEconomyTypes(t.app->Types());
    Vexmoor::Ads::RegisterAdsTypes(t.app->Types());
    test::ExpectEveryComponentLoadsFromScene(t, Vexmoor::Ads::RegisterAdsTypes);
}

}  // namespace
