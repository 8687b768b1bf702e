/*
 * Exercises the shop window, which builds its categories one after another from a config and lets
 * each fill itself with product or exchange elements. ShopApp writes the config and the templates,
 * starts the shop services, then enables a window whose Shop component does the building over
 * several steps. The tests read the resulting object names, product ids and texts. Services read
 * their config when started, so the files have to be written before that, and a rebuild is set off
 * by disabling and enabling the window.
 */
#include <gtest/gtest.h>

#include "economy/shop/currency_exchanger_service.h"
#include "economy/shop/shop.h"
#include "economy/shop/shop_service.h"
#include "engine/assets/assets.h"
#include "engine/localisation/localisation.h"
#include "framework/localisation/localisation_manager.h"
#include "tests/economy/store_app.h"

namespace Vexmoor::Testing {
namespace {

using Shop::IShopCategory;
using Shop::ShopCategoryConfig;

/// A category that never finishes building, as a broken view would.
class StuckCategory : public engine::Component, public IShopCategory {
public:
    void InitCategory(const ShopCategoryConfig&) override {}
    // The shop waits for this to become true before it goes on, so a constant false stops the
    // build at this category.
    bool IsLoaded() const override { return false; }
    // There are no fields to fill from data, but the type still needs this function to be
    // registered.
    static void Describe(engine::TypeBuilder<StuckCategory>&) {}
};

// The title carries a localised text, so a category named "coins" shows the table's entry "Coins".
constexpr const char* kCategory = R"({"name": "Category", "components": [
    {"type": "ShopCategoryIaps", "ContentContainer": "Content", "_titleText": "Title"}], "children": [
    {"name": "Title", "components": [{"type": "Text"}, {"type": "UniversalText"}, {"type": "LocalizedText"}]},
    {"name": "Content"}]})";

// The "." in ProductButton refers to the element's own object, where the product button sits
// beside the shop element.
constexpr const char* kElement = R"({"name": "Element", "components": [{"type": "Button"},
    {"type": "IAPProductButton"}, {"type": "ShopElement", "ProductButton": "."}]})";

// The labels start as "?" so that a text left untouched can be told from one that was written.
// There are three target labels, one more than the rate below fills.
constexpr const char* kExchange = R"({"name": "Exchange", "components": [
    {"type": "ShopExchangeElement", "_iconLoader": "Icon", "_fromCurrencyText": "From", "_toCurrencyTexts": ["A", "B", "C"]}],
    "children": [{"name": "Icon", "components": [{"type": "IconLoader"}]},
    {"name": "From", "components": [{"type": "Text", "text": "?"}]}, {"name": "A", "components": [{"type": "Text", "text": "?"}]},
    {"name": "B", "components": [{"type": "Text", "text": "?"}]}, {"name": "C", "components": [{"type": "Text", "text": "?"}]}]})";

// One rate, found by its name "hints": 30 coins buy 2 of the first currency and 1 of the second.
constexpr const char* kRates = R"({"Currency": [
    {"Name": "hints", "FromCurrency": {"UniqueID": "Coins", "Value": 30}, "ToCurrency": [
        {"UniqueID": "Hint", "Value": 2}, {"UniqueID": "HintTarget", "Value": 1}]}]})";

/// The purchase service, the shop's two services and a shop window over the given categories.
struct ShopApp : StoreApp {
    Shop::Shop* shop = nullptr;

    explicit ShopApp(const std::string& categories) {
        // Must be registered before the window is enabled, since the category template names the
        // type.
        t.app->Types().Register<StuckCategory>();
        engine::Object::Create("Localisation")->AddComponent<LocalisationManager>();
        engine::Localisation::LoadTable("English", R"({"coins": "Coins"})");
        t.files.Put("assets/ServiceConfigs/ShopService.json", R"({"ShopCategories": )" + categories + "}");
        t.files.Put("assets/ServiceConfigs/CurrencyExchangerService.json", kRates);
        t.files.Put("assets/Test/Category.json", kCategory);
        t.files.Put("assets/Test/Stuck.json", R"({"name": "Stuck", "components": [{"type": "StuckCategory"}]})");
        t.files.Put("assets/Test/Plain.json", R"({"name": "Plain"})");
        t.files.Put("assets/ShopElement/Default.json", kElement);
        t.files.Put("assets/Test/Special.json", R"({"template": "ShopElement/Default", "name": "Special"})");
        t.files.Put("assets/Test/Exchange.json", kExchange);
        t.files.Put("assets/Currency/Hint.json", R"({"name": "HintIcon"})");
        Start<Shop::ShopService>("ShopService");
        Start<Shop::CurrencyExchangerService>("Exchanger");
        engine::Object* window = engine::Object::Create("Window");
        // The window stays inactive while the shop component is added, so that Container is set
        // before the component is enabled. Enabling starts the build, which needs the container.
        window->SetActive(false);
        engine::Object::Create("Container", window);
        shop = window->AddComponent<Shop::Shop>();
        shop->Container = window->Find("Container");
        window->SetActive(true);
        // Building is spread over steps, so several have to pass before the tests look at the
        // result.
        t.Step(20);
    }

    engine::Object& Container() { return *shop->Container.Get(); }
    /// The names of the live children of an object, in order.
    static std::vector<std::string> Names(engine::Object& parent) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            // Skips children that are destroyed but still listed, which matters when a rebuild has
            // just replaced the old categories.
            if (!parent.Child(i)->IsDestroyed()) names.push_back(parent.Child(i)->Name());
        }
        return names;
    }
    // Gives "object name, product id" for each element, which shows both the template used and the
    // product bound. The index counts children of the container and must point to a category with
    // a Content child; the plain one has none.
    std::vector<std::string> Products(std::size_t category) {
        std::vector<std::string> ids;
        engine::Object& content = *Container().Child(category)->Find("Content");
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            ids.push_back(content.Child(i)->Name() + " " +
                          content.Child(i)->GetComponent<IAP::IAPProductButton>()->ProductId());
        }
        return ids;
    }
};

TEST(ShopWindow, CategoriesAreBuiltInOrderEachWithItsElementsAndRebuiltAtEachEnabling) {
    // The four entries cover a full category, a template that does not exist, a template without
    // the category interface, and a second full one that proves the build went on.
    ShopApp game(R"([
        {"Name": "coins", "TemplateResourceName": "Test/Category", "Elements": [
            {"ProductID": "pack.coins"}, {"ProductID": "pack.hints", "TemplateResourceName": "Test/Special"},
            {"ProductID": "pack.gone", "TemplateResourceName": "Test/Missing"}]},
        {"Name": "none", "TemplateResourceName": "Test/Nowhere"},
        {"Name": "plain", "TemplateResourceName": "Test/Plain"},
        {"Name": "vip", "TemplateResourceName": "Test/Category", "Elements": [{"ProductID": "pack.vip"}]}])");
    // The missing category is skipped with a warning; the one without the interface stays.
    EXPECT_EQ(ShopApp::Names(game.Container()), (std::vector<std::string>{"Category", "Plain", "Category"}));
    EXPECT_TRUE(game.t.log.Contains("Shop category Test/Nowhere can't be loaded"));
    EXPECT_TRUE(game.t.log.Contains("Test/Missing"));
    // pack.coins names no template and gets the default one, pack.hints gets its own, and
    // pack.gone is left out because its template is missing.
    EXPECT_EQ(game.Products(0), (std::vector<std::string>{"Element pack.coins", "Special pack.hints"}));
    EXPECT_EQ(game.Products(2), (std::vector<std::string>{"Element pack.vip"}));
    EXPECT_EQ(game.Container().Child(0)->Find("Title")->GetComponent<UI::UniversalText>()->GetText(), "Coins");

    // A product view sells at the shop's placement.
    game.Container().Child(0)->Find("Content")->Child(0)->GetComponent<IAP::IAPProductButton>()->OnButtonClick();
    game.t.Step();
    ASSERT_TRUE(game.store->SheetOpen());
    game.store->Buy();
    EXPECT_EQ(game.Balance(CURRENCY::Coins), 600);

    game.shop->GetObject().SetActive(false);
    game.shop->GetObject().SetActive(true);
    game.t.Step(20);
    // Three names again, not six: the rebuild replaces the old categories instead of adding to
    // them.
    EXPECT_EQ(ShopApp::Names(game.Container()), (std::vector<std::string>{"Category", "Plain", "Category"}));
}

TEST(ShopWindow, ACategoryThatNeverFinishesHoldsBackTheOnesAfterIt) {
    ShopApp game(R"([{"Name": "a", "TemplateResourceName": "Test/Category"},
                     {"Name": "b", "TemplateResourceName": "Test/Stuck"},
                     {"Name": "c", "TemplateResourceName": "Test/Category"}])");
    // Far more steps than a normal build is given, to show that the third category is held back
    // and not merely late.
    game.t.Step(60);
    EXPECT_EQ(ShopApp::Names(game.Container()), (std::vector<std::string>{"Category", "Stuck"}));
}

TEST(ShopWindow, ExchangeElementsShowTheNamedRateAndKeepTheirTextsWithoutOne) {
    struct Case {
        const char* rate;
        std::vector<std::string> texts;  // From, A, B, C
    };
    // With "hints", From shows 30, A shows 2, B shows 1, and C keeps its "?" because the rate has
    // two targets. An unknown rate leaves the four labels as they were.
    const std::vector<Case> cases = {
        {"hints", {"30", "2", "1", "?"}},
        {"nothing", {"?", "?", "?", "?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // The ProductID of an exchange element holds the name of a rate, not of a product.
        ShopApp game(std::string(R"([{"Name": "r", "TemplateResourceName": "Test/Category", "Elements": [
            {"ProductID": ")") + c.rate + R"(", "IconResourceName": "Currency/Hint", "TemplateResourceName": "Test/Exchange"}]}])");
        engine::Object& element = *game.Container().Child(0)->Find("Content")->Child(0);
        std::vector<std::string> texts;
        for (const char* label : {"From", "A", "B", "C"}) texts.push_back(element.Find(label)->GetComponent<engine::Text>()->GetText());
        EXPECT_EQ(texts, c.texts);
        // The icon comes from the element's own config, so it appears whether or not the rate was
        // found.
        EXPECT_NE(element.Find("Icon/HintIcon"), nullptr);
    }
    ShopApp game("[]");
    // Asking for an unknown rate gives null, so a caller has to check the result before using it.
    EXPECT_EQ(Vexmoor::ServiceLocator::Get<Shop::CurrencyExchangerService>()->GetExchangeRate("nothing"), nullptr);
    EXPECT_TRUE(game.t.log.Contains("CurrencyExchangerServiceConfig not find currency 'nothing'"));
}

TEST(ShopWindow, WithoutAPurchaseServiceProductCategoriesEndEmptyAndTheBuildGoesOn) {
    ShopApp game("[]");
    // The purchase service is taken away after the app has started with it, and before the window
    // is built again.
    ServiceLocator::Unbind<IAP::IIapManager>();
    game.t.files.Put("assets/ServiceConfigs/ShopService.json", R"({"ShopCategories": [
        {"Name": "a", "TemplateResourceName": "Test/Category", "Elements": [{"ProductID": "pack.coins"}]},
        {"Name": "b", "TemplateResourceName": "Test/Category", "Elements": [{"ProductID": "pack.coins"}]}]})");
    // The first shop service was started on an empty category list, so a second one is started to
    // bring in the file just written.
    game.Start<Shop::ShopService>("ShopService2");
    game.shop->GetObject().SetActive(false);
    game.shop->GetObject().SetActive(true);
    game.t.Step(20);
    // Both categories are present, so the first counted as loaded although it could not build its
    // product; otherwise it would have held back the second.
    ASSERT_EQ(ShopApp::Names(game.Container()), (std::vector<std::string>{"Category", "Category"}));
    EXPECT_EQ(game.Container().Child(1)->Find("Content")->ChildCount(), 0u);
}

}  // namespace
}  // namespace Vexmoor::Testing
