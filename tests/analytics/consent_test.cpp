/*
 * Checks when the consent service asks the player, what accepting stores and reports, and that the
 * shipped popup stays up until it is answered. The outcome follows from two numbers, the
 * VERSION_TOS preference and the record's versionTos, and both must be set before StartConsent.
 * The tests then read the popup, the service's flags, the accepted event and the preferences.
 */
#include <gtest/gtest.h>

#include "analytics/consent/gdpr_popup.h"
#include "engine/ui/selectable.h"
#include "tests/analytics/consent_app.h"

namespace consenttest {
namespace {

using Vexmoor::POPUP;
using Vexmoor::GDPR::GDPRService;

// The path has to match the object names in the popup's asset.
engine::Button* AcceptButton(Vexmoor::UI::Popup& popup) {
    return popup.GetObject().Find("Panel/Dialog/Accept")->GetComponent<engine::Button>();
}

struct Gate {
    const char* name;
    // With -1 the test writes no preference at all, which is not the same as storing -1.
    int storedVersion;  // -1: never accepted
    int versionTos;
    bool asks;
};

TEST(Consent, TheGateAsksOnlyWhileTheAcceptedVersionIsOlderThanTheTerms) {
    // A missing version acts like 0: 0 is not below 0, so the first case does not ask, but 0 is
    // below 1. Likewise 2 < 3 asks, while 3 and 5 against 3 do not.
    const Gate gates[] = {
        {"gate off, never asked", -1, 0, false},
        {"never accepted", -1, 1, true},
        {"older terms accepted", 2, 3, true},
        {"these terms accepted", 3, 3, false},
        {"the terms were lowered", 5, 3, false},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.name);
        ConsentApp c;
        c.Terms(gate.versionTos);
        if (gate.storedVersion >= 0) engine::Prefs::SetInt("VERSION_TOS", gate.storedVersion);
        int accepted = 0;
        const base::Lifetime listener;
        // Subscribed before the start because, with nothing to ask, the event already fires inside
        // StartConsent.
        GDPRService::GDPRAcceptedEvent().Subscribe(listener, [&] { ++accepted; });
        GDPRService* gdpr = c.StartConsent();
        EXPECT_EQ(c.Popups().IsPopupShowing(POPUP::GDPR), gate.asks);
        EXPECT_EQ(gdpr->IsLoaded(), !gate.asks);
        EXPECT_EQ(gdpr->IsGDPRAccepted(), !gate.asks);
        EXPECT_EQ(accepted, gate.asks ? 0 : 1);
        // Finding the terms accepted writes nothing.
        EXPECT_EQ(engine::Prefs::HasKey("VERSION_TOS"), gate.storedVersion >= 0);
        c.t.StepSeconds(2);
        EXPECT_EQ(gdpr->IsLoaded(), !gate.asks) << "only the player's answer opens the gate";
    }
}

TEST(Consent, AcceptingStoresTheVersionOpensTheGateOnceAndIsNotAskedAgain) {
    ConsentApp first;
    first.Terms(3);
    engine::Prefs::SetInt("VERSION_TOS", 2);
    int accepted = 0;
    const base::Lifetime listener;
    GDPRService::GDPRAcceptedEvent().Subscribe(listener, [&] { ++accepted; });
    GDPRService* gdpr = first.StartConsent();
    EXPECT_FALSE(gdpr->IsGDPRAccepted());
    auto* popup = first.Popups().GetCurrentPopup<Vexmoor::GDPR::GDPRPopup>();
    ASSERT_NE(popup, nullptr);
    first.t.StepSeconds(1);
    AcceptButton(*popup)->Press();
    AcceptButton(*popup)->Press();  // a second tap during the fade
    EXPECT_TRUE(gdpr->IsLoaded());
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(engine::Prefs::GetInt("VERSION_TOS"), 3);
    // The exact list also shows that the second tap added nothing. The closing is reported at the
    // press, not at the end of the fade.
    EXPECT_EQ(first.analytics->events, (std::vector<std::string>{"vx_popup_opened:GDPR", "vx_gdpr_show", "vx_gdpr_accept",
                                                                 "vx_popup_closed:GDPR"}));
    first.t.StepSeconds(1);
    EXPECT_FALSE(first.Popups().IsPopupShowing());

    // The first app has not quit, so the accepted version must already be in its files.
    ConsentApp next(&first.t.files);
    next.Terms(3);
    EXPECT_TRUE(next.StartConsent()->IsLoaded());
    EXPECT_FALSE(next.Popups().IsPopupShowing());
}

TEST(Consent, TheShippedPopupCannotBeDismissedWithoutAnAnswerAndShowsTheAgeToggleAsTheRecordSays) {
    // The two numbers work apart: `active` shows the toggle and `checked` switches it on, so 0 and
    // 1 give a hidden toggle that is on.
    struct Toggle {
        int active, checked;
        bool shown, on;
    };
    for (const Toggle& toggle : {Toggle{0, 1, false, true}, Toggle{1, 0, true, false}, Toggle{1, 1, true, true}}) {
        SCOPED_TRACE(testing::Message() << "active " << toggle.active << " checked " << toggle.checked);
        ConsentApp c;
        c.Terms(1, toggle.active, toggle.checked);
        GDPRService* gdpr = c.StartConsent();
        auto* popup = c.Popups().GetCurrentPopup<Vexmoor::GDPR::GDPRPopup>();
        ASSERT_NE(popup, nullptr);
        c.t.StepSeconds(1);
        c.t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, true});
        c.t.Step();
        // The release is queued after the step, so the key goes down and up in different frames.
        c.t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, false});
        popup->BackgroundClick();
        c.t.StepSeconds(1);
        EXPECT_TRUE(c.Popups().IsPopupShowing(POPUP::GDPR));
        EXPECT_FALSE(gdpr->IsLoaded());
        auto* age = popup->GetObject().Find("Panel/Dialog/Age");
        ASSERT_NE(age, nullptr);
        EXPECT_EQ(age->ActiveSelf(), toggle.shown);
        EXPECT_EQ(age->GetComponent<engine::Toggle>()->IsOn(), toggle.on);
        AcceptButton(*popup)->Press();
        EXPECT_TRUE(gdpr->IsLoaded()) << "the toggle is not needed to accept";
    }
}

}  // namespace
}  // namespace consenttest
