/*
 * Components that put promotions on screen and pass clicks back to the promotion manager, whose
 * rules decide what may show. The main screen's list loads banners asynchronously and binds their
 * buttons by id; the shop banner binds its own button the same way and adds the promotion's first
 * product. A click asks the manager to show the promotion, and the manager's started and completed
 * events make the buttons and the list look again. The manager may be absent, so its use always
 * follows a null test.
 */
#include "ads/promo/promo_banners.h"

#include <deque>

#include "ads/promo/promo_timer_text.h"
#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Promo {

void PromoBannerButton::Describe(engine::TypeBuilder<PromoBannerButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("PromoID", &PromoBannerButton::PromoID);
    b.Field("PromoTimer", &PromoBannerButton::PromoTimer);
}

// A list or shop banner may have called Init before the first frame; PromoID is then set and the
// binding simply runs again with the same id.
void PromoBannerButton::OnFirstFrame() {
    ButtonClickListener::OnFirstFrame();
    if (!PromoID.empty()) Init(PromoID);
}

// Binds the button to a promotion and may be called again for another. The old config is dropped
// before the lookup, so an unknown id leaves the button unbound instead of tied to the previous
// promotion. The config is copied because the manager hands out a pointer to its own record.
void PromoBannerButton::Init(const std::string& id) {
    PromoID = id;
    _promoManager = ServiceLocator::Get<IPromoManager>(true);
    promoConfig.reset();
    if (IPromoManager* promos = _promoManager.Get()) {
        if (const PromoConfig* found = promos->GetPromoConfigByID(id)) promoConfig = *found;
    }
    if (PromoTimerText* timer = PromoTimer.Get()) timer->Init(id);
    UpdateButton();
}

// Without a manager or a config the object keeps whatever active state it had.
void PromoBannerButton::UpdateButton() {
    IPromoManager* promos = _promoManager.Get();
    if (promos == nullptr || !promoConfig) return;
    GetObject().SetActive(promos->IsPromoCanBeShowed(*promoConfig));
}

void PromoBannerButton::OnEnabled() {
    if (!_promoManager) _promoManager = ServiceLocator::Get<IPromoManager>(true);
    IPromoManager* promos = _promoManager.Get();
    if (promos == nullptr) return;
    promos->PromoStarted.Subscribe(listening, [this](const PromoConfig&) { UpdateButton(); });
    promos->PromoCompleted.Subscribe(listening, [this](const PromoConfig&) { UpdateButton(); });
    UpdateButton();
}

void PromoBannerButton::OnDisabled() { listening.End(); }

// The end of an active period raises no event, so a timed promotion has to be polled. The timer
// starts at 0, which makes the first frame check at once; it is then set to 1, so with frames of
// 0.016 s the next check comes 63 frames later.
void PromoBannerButton::OnFrame() {
    if (!promoConfig || promoConfig->ActivePeriod <= 0) return;
    updateTimer -= static_cast<float>(engine::Time::UnscaledDeltaTime());
    if (updateTimer >= 0) return;
    updateTimer = 1;
    UpdateButton();
}

void PromoBannerButton::OnButtonClick() {
    IPromoManager* promos = _promoManager.Get();
    if (promos != nullptr && promoConfig) promos->ShowPromo(promoConfig->PromoID);
}

void SaleBannerShop::Describe(engine::TypeBuilder<SaleBannerShop>& b) {
    b.Field("_promoBannerButton", &SaleBannerShop::_promoBannerButton);
    b.Field("ProductButton", &SaleBannerShop::ProductButton);
    b.Field("ProductGoodsList", &SaleBannerShop::ProductGoodsList);
}

// The queue is first in, first out, so all children are visited before any grandchild, and a
// button at depth 1 wins over one at depth 2. Once a reference is found, later matches do not
// replace it.
void SaleBannerShop::Reset() {
    std::deque<engine::Object*> open{&GetObject()};
    _promoBannerButton = nullptr;
    ProductButton = nullptr;
    ProductGoodsList = nullptr;
    while (!open.empty()) {
        engine::Object* object = open.front();
        open.pop_front();
        if (!_promoBannerButton) _promoBannerButton = object->GetComponent<PromoBannerButton>();
        if (!ProductButton) ProductButton = object->GetComponent<IAP::IAPProductButton>();
        if (!ProductGoodsList) ProductGoodsList = object->GetComponent<IAP::IAPProductGoodsList>();
        for (std::size_t i = 0; i < object->ChildCount(); ++i) open.push_back(object->Child(i));
    }
}

void SaleBannerShop::OnEnabled() {
    _iapManager = ServiceLocator::Get<IAP::IIapManager>(true);
    if (IAP::IIapManager* iap = _iapManager.Get()) {
        iap->PurchaseSuccess.Subscribe(this, [this](const IAP::ProductConfig& product) { OnPurchaseSuccess(product); });
    }
}

void SaleBannerShop::OnDisabled() {
    if (IAP::IIapManager* iap = _iapManager.Get()) iap->PurchaseSuccess.Unsubscribe(this);
}

void SaleBannerShop::Init(const PromoConfig& promo) {
    _promoConfig = promo;
    if (PromoBannerButton* banner = _promoBannerButton.Get()) banner->Init(promo.PromoID);
    // A promotion without products still binds its banner button, but the buy button and goods
    // list stay as they were.
    if (promo.IapProducts.empty()) return;
    if (IAP::IAPProductButton* button = ProductButton.Get()) {
        button->GetObject().SetActive(true);
        button->Init(promo.IapProducts[0], PLACE::Shop);
    }
    if (IAP::IAPProductGoodsList* goods = ProductGoodsList.Get()) {
        goods->GetObject().SetActive(true);
        goods->Init(promo.IapProducts[0]);
    }
}

// The event reports purchases of other products too, so only the promotion's first product may
// complete it.
void SaleBannerShop::OnPurchaseSuccess(const IAP::ProductConfig& product) {
    if (!_promoConfig || _promoConfig->IapProducts.empty() || product.productId != _promoConfig->IapProducts[0]) return;
    // The banner stays; its button hides itself once the promotion may no longer show.
    if (auto* promos = ServiceLocator::Get<IPromoManager>(true)) promos->CompletePromo(*_promoConfig);
}

void PromoMainBannersList::Describe(engine::TypeBuilder<PromoMainBannersList>& b) {
    b.Field("ContentContainer", &PromoMainBannersList::ContentContainer);
}

// Tries again each second until the manager exists. The early return comes before the
// subscriptions, so the waiting tries leave none behind.
void PromoMainBannersList::Init() {
    _promoManager = ServiceLocator::Get<IPromoManager>(true);
    IPromoManager* promos = _promoManager.Get();
    if (promos == nullptr) {
        // Scaled time: the manager comes with start-up.
        Invoke(1.0, [this] { Init(); });
        return;
    }
    promos->PromoCompleted.Subscribe(this, [this](const PromoConfig&) { RefreshList(); });
    promos->PromoStarted.Subscribe(this, [this](const PromoConfig&) { RefreshList(); });
    RefreshList();
}

void PromoMainBannersList::Clear() {
    engine::Object* container = ContentContainer.Get();
    if (container == nullptr) return;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        engine::Object* child = container->Child(i);
        if (!child->IsDestroyed()) engine::Assets::Current().ReleaseInstance(child);
    }
}

void PromoMainBannersList::RefreshList() {
    IPromoManager* promos = _promoManager.Get();
    engine::Object* container = ContentContainer.Get();
    if (promos == nullptr || container == nullptr) return;
    Clear();
    // Loads outlast this call, so each remembers its build number. If build 4 is still loading
    // when a promotion starts, Clear cannot see its banners; build becomes 5, and the late
    // arrivals of build 4 release themselves instead of standing beside the new ones.
    const std::uint64_t thisBuild = ++build;
    for (const PromoConfig* promo : promos->GetAllPromoMainBanners()) {
        auto operation = engine::Assets::Current().InstantiateAsync(promo->MainPromoBanner, container);
        // The id and address are copied because the promo pointer leads into the manager's records
        // and the load may finish much later.
        operation->OnCompleted(GetLifetime(), [this, thisBuild, id = promo->PromoID,
                                               address = promo->MainPromoBanner](engine::InstantiateOperation& done) {
            engine::Object* banner = done.Result();
            if (done.GetStatus() != engine::InstantiateOperation::Status::Succeeded || banner == nullptr) {
                base::Log::Warning("PromoMainBannersList: the banner {} of promo {} can't be loaded", address, id);
                return;
            }
            if (thisBuild != build) {
                engine::Assets::Current().ReleaseInstance(banner);
                return;
            }
            if (auto* button = banner->GetComponent<PromoBannerButton>()) button->Init(id);
        });
    }
}

void PromoPlaceButton::Describe(engine::TypeBuilder<PromoPlaceButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("place", &PromoPlaceButton::place);
}

void PromoPlaceButton::OnEnabled() { _promoManager = ServiceLocator::Get<IPromoManager>(true); }

// With PromoManagerLocal this starts a new round: promotions still queued from an earlier
// placement are dropped.
void PromoPlaceButton::OnButtonClick() {
    if (IPromoManager* promos = _promoManager.Get()) promos->CheckPromoPlacement(place);
}

}  // namespace Vexmoor::Promo
