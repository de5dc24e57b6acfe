// Breaking the piggy bank pays its whole content, however full, with or without an economy scene.

#include "Classes/Shell/BaseScene.h"
#include "Classes/Shop/PaymentManager.h"
#include "Classes/Shop/StoreCatalogue.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/Scene.h"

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

} // namespace
} // namespace shelltest
