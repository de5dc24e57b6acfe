// The tournament screens leave as they came: over 0.3 s, the fade eased in with a sine curve, and
// only then off the scene.

#include "Classes/Tournaments/SelectModeView.h"
#include "Classes/Tournaments/TournamentCongratsView.h"
#include "Classes/Tournaments/TournamentView.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

struct FadeRow {
    const char* name;
    // A factory rather than a finished popup, because the rows are built when the suite is
    // registered, before SetUp has given the stage a scene and the storage a resource root.
    std::function<engine::Ref<TournamentPopup>()> make;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures, as it has no
// readable form of its own for the struct.
void PrintTo(const FadeRow& row, std::ostream* out) {
    *out << row.name;
}

class TournamentPopupFade : public testing::TestWithParam<FadeRow> {
protected:
    void SetUp() override {
        engine::Stage& stage = engine::Stage::shared();
        stage.reset();
        stage.setFrameSize(1366, 768);
        engine::Storage::setResourceRoot(std::string(CASINO_RESOURCES) + "/HD");
        scene = engine::Scene::create();
        stage.runWithScene(scene);
        stage.step(0);
    }

    void TearDown() override { engine::Stage::shared().reset(); }

    engine::Ref<engine::Scene> scene;
};

TEST_P(TournamentPopupFade, FadesOutOverAThirdOfASecondEasedInThenLeaves) {
    // This reference keeps the popup alive once it has left the scene, so its parent can still be
    // read at the end.
    engine::Ref<TournamentPopup> popup = GetParam().make();
    ASSERT_TRUE(popup);
    popup->show(scene.get());
    engine::Stage& stage = engine::Stage::shared();
    // Half a second of frames lets the popup finish appearing; the fade is measured from full
    // opacity, hence the assertion that follows.
    for (int32_t frame = 0; frame < 30; ++frame) {
        stage.step(1.0f / 60.0f);
    }
    ASSERT_EQ(popup->getOpacity(), 255);

    popup->hide();
    // Half-way through, a sine-in curve has taken 1 - cos(pi / 4) of the way: about 29 %, where
    // a linear fade would have taken half.
    for (int32_t frame = 0; frame < 9; ++frame) {
        stage.step(1.0f / 60.0f);
    }
    // What remains after a sine-in ease is the cosine: 255 * 0.707 is about 180.3. The tolerance
    // of 4 allows for frame rounding yet still rejects a linear fade, which would stand near
    // 127.5.
    const double expected = 255.0 * std::cos(std::numbers::pi / 4);
    EXPECT_NEAR(popup->getOpacity(), expected, 4.0);
    // Nine frames and these eight make 17, about 0.283 s, so the popup must still be on the scene.
    for (int32_t frame = 0; frame < 8; ++frame) {
        stage.step(1.0f / 60.0f);
    }
    EXPECT_EQ(popup->getParent(), scene.get()) << "gone before 0.3 s";
    // The 18th frame reaches 0.3 s and the 19th leaves room for rounding in the summed frame
    // times.
    for (int32_t frame = 0; frame < 2; ++frame) {
        stage.step(1.0f / 60.0f);
    }
    EXPECT_EQ(popup->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TournamentPopupFade,
    testing::Values(
        FadeRow{"ModeChooser", [] { return engine::Ref<TournamentPopup>(SelectModeView::create({})); }},
        FadeRow{"TournamentList", [] { return engine::Ref<TournamentPopup>(TournamentView::create()); }},
        FadeRow{"ResultPopup",
                [] {
                    return engine::Ref<TournamentPopup>(
                        TournamentCongratsView::create(1, 1000, "Hourly", {}));
                }}),
    [](const testing::TestParamInfo<FadeRow>& info) { return info.param.name; });

} // namespace
