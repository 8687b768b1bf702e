/*
 * Passes screen changes and the play-next click on to the promotion service as placements. The
 * first frame stores the instance for static callers, looks the service up and subscribes to
 * screen changes.
 */
#include "game/promo/words_promo_manager.h"

#include "engine/core/application.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"
#include "game/screens/screen_manager.h"

namespace Vexmoor::Words {

namespace {

// Kept in the application's state so that the static OnPlayNextClicked can reach the component
// without being handed it. A later instance's first frame replaces the earlier one.
struct Registered {
    engine::Ref<WordsPromoManager> instance;
};

}  // namespace

void WordsPromoManager::Describe(engine::TypeBuilder<WordsPromoManager>&) {}

void WordsPromoManager::OnFirstFrame() {
    engine::Application::Current().State<Registered>().instance = this;
    promoManager = ServiceLocator::Get<Promo::IPromoManager>(true);
    ScreenManager::OnShowingScreen().Subscribe(this, [this](const std::string& id) { OnShowingScreen(id); });
}

void WordsPromoManager::OnShowingScreen(const std::string& screenId) {
    screenShowCount += 1;
    auto* wallet = ServiceLocator::Get<Currency::ICurrencyManager>(true);
    Promo::IPromoManager* promos = promoManager.Get();
    // At level 1 nothing is reported; from level 2 on, the screen's id becomes the placement.
    if (wallet == nullptr || promos == nullptr || wallet->GetCurrency(CURRENCY::Level) <= 1) return;
    promos->CheckPromoPlacement(ConstantsConvert::StringToPlace(screenId));
}

void WordsPromoManager::OnPlayNextClicked() {
    WordsPromoManager* self = engine::Application::Current().State<Registered>().instance.Get();
    if (self == nullptr) return;
    if (Promo::IPromoManager* promos = self->promoManager.Get()) promos->CheckPromoPlacement(PLACE::Playnext);
}

}  // namespace Vexmoor::Words
