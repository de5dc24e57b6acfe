// Breaking the piggy bank pays its whole content, however full, with or without an economy scene;
// an empty bank is not for sale.

#include "Classes/Shell/BaseScene.h"
#include "Classes/Shop/PaymentManager.h"
#include "Classes/Shop/ShopView.h"
#include "Classes/Shop/StoreCatalogue.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/Inspector.h"
#include "platform/engine/Scene.h"

#include <vector>

namespace shelltest {
namespace {

class EconomyScene : public BaseScene {
public:
    static engine::Ref<EconomyScene> create() { return make<EconomyScene>(); }
};

using PiggyBankTest = ShellTest;

TEST_F(PiggyBankTest, TheWholeBankIsPaidAboveThirtyOneBits) {
    struct Case {
        uint32_t bank;
        uint64_t coins;
    };
    const Case cases[] = {
        {12'345, 1'000},
        {2'147'483'648U, 0},
        {3'000'000'000U, 5'000'000'000ULL},
        {4'294'967'295U, 1},
    };
    for (const bool economyRuns : {false, true}) {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        if (economyRuns) {
            scene->addChild(EconomyScene::create());
        }
        run(scene);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.bank) + (economyRuns ? " in an economy scene" : " elsewhere"));
            profile().setCoins(c.coins);
            profile().setUIntValue("PIGGY_BANK_COINS", c.bank);
            PaymentManager::shared()->onComplete(IAP_PIGGY_BANK_ID);
            EXPECT_EQ(profile().getCoins(), c.coins + c.bank);
            EXPECT_EQ(profile().getUIntValue("PIGGY_BANK_COINS", 1), 0U);
        }
    }
}

// The store host hears of every purchase that starts.
class StoreHost : public ClockHost {
public:
    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const engine::HostValue> args) override {
        if (method == "buyProduct" && !args.empty()) {
            bought.push_back(std::get<std::string>(args[0]));
        }
        return ClockHost::callStatic(classPath, method, signature, args);
    }
    std::vector<std::string> bought;
};

class EmptyPiggyBankTest : public ShellTest {
protected:
    void SetUp() override {
        host = store;
        ShellTest::SetUp();
        picture("ui/Shop/shop_back.png", 900, 560);
        picture("ui/Shop/shop_pig.png", 900, 560);
        picture("ui/Shop/break_button.png", 320, 80);
    }
    void TearDown() override {
        PaymentManager::shared()->resetPurchaseCallback();
        ShellTest::TearDown();
    }

    // Opens the shop on its piggy bank page.
    void openPiggyPage() {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(EconomyScene::create());
        run(scene);
        engine::Ref<ShopView> shop = ShopView::create();
        shop->show(scene.get(), 0);
        stepSeconds(ShopView::FadeSeconds + Frame);
        ASSERT_TRUE(tap("tab_pig"));
        step();
    }
    bool breakable() const {
        auto* button = dynamic_cast<engine::Button*>(engine::findVisibleWidget("break_pig"));
        EXPECT_NE(button, nullptr);
        return button && button->isEnabled();
    }

    std::shared_ptr<StoreHost> store = std::make_shared<StoreHost>();
};

// Broken, the bank is empty: its button goes grey and no purchase starts from it or from any other
// caller, until the bank holds coins again.
TEST_F(EmptyPiggyBankTest, NothingToBreakStartsNoPurchase) {
    profile().setUIntValue("PIGGY_BANK_COINS", 12'345);
    openPiggyPage();
    ASSERT_TRUE(breakable());
    ASSERT_TRUE(tap("break_pig"));
    step();
    ASSERT_EQ(store->bought, std::vector<std::string>{IAP_PIGGY_BANK_ID});
    PaymentManager::shared()->onComplete(IAP_PIGGY_BANK_ID);
    step();
    EXPECT_EQ(profile().getUIntValue("PIGGY_BANK_COINS", 1), 0U);
    EXPECT_FALSE(breakable());

    store->bought.clear();
    ASSERT_TRUE(tap("break_pig"));
    step();
    PaymentManager::shared()->buyFeature(IAP_PIGGY_BANK_ID);
    PaymentManager::shared()->buyFeatureCallback(IAP_PIGGY_BANK_ID, [](int32_t, const std::string&) {});
    EXPECT_TRUE(store->bought.empty());

    // Stakes fill it again; the page shows it when next turned to.
    profile().setUIntValue("PIGGY_BANK_COINS", 40);
    ASSERT_TRUE(tap("tab_coins"));
    step();
    ASSERT_TRUE(tap("tab_pig"));
    step();
    EXPECT_TRUE(breakable());
}

} // namespace
} // namespace shelltest
