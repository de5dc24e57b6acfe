// Draws each shell screen and dialog at 16:9, 4:3 and 20:9 into PNGs, for looking at the layout with
// the real art: shell_shots RESOURCE_FOLDER OUTPUT_FOLDER (run with SDL_VIDEODRIVER=offscreen
// where there is no display).

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/ChestsView.h"
#include "Classes/Shell/CoinsRainView.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Shell/LoadingScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/MainMenuScene.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/MessageView.h"
#include "Classes/Shell/PopupMenu.h"
#include "Classes/Shell/RatemeAlert.h"
#include "Classes/Shell/RewardsAlert.h"
#include "Classes/Shell/TopBar.h"
#include "hostbridge/Random.h"
#include "platform/engine/Host.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

namespace {

// Gives the engine a clock that stands still, so countdowns look the same in each run. Other host
// calls get no value.
class ClockHost : public engine::Host {
public:
    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view,
                                                std::span<const engine::HostValue>) override {
        if (classPath == "com/loomfeather/tools/Platform" && method == "unixTime") {
            return engine::HostValue{int32_t{1'700'000'000}};
        }
        return std::nullopt;
    }
};

void stepSeconds(float seconds) {
    // The cast drops a part of a frame: 0.1 seconds is 6 frames, 0.01 would be none.
    for (int32_t i = 0; i < static_cast<int32_t>(seconds * 60); ++i) {
        engine::Stage::shared().step(1.0f / 60.0f);
    }
}

engine::Node* menuLayer() {
    // The first child of the running scene. A replaced scene takes effect only with a step, so
    // call this after menu has run, and do not keep the pointer past the next scene change.
    return engine::Stage::shared().getRunningScene()->getChildren().front().get();
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong arguments; 1, further down, means that no window could be opened.
    if (argc != 3) {
        std::cerr << "usage: shell_shots RESOURCE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    // Paths are joined as plain text from here on, so the slash must be part of the folder name.
    const std::string out = std::string(argv[2]) + "/";
    std::filesystem::create_directories(out);
    const std::string data = out + "data/";
    std::filesystem::create_directories(data);
    // The host goes in before the profile and the stage are used, so that clock reads get the
    // fixed time from the start.
    engine::installHost(std::make_shared<ClockHost>());
    engine::Storage::setResourceRoot(argv[1]);

    PlayerProfile& profile = *PlayerProfile::getInstance();
    profile.setWritableDirectory(data);
    // Load comes before the setters, because it may bring values from an earlier run with the same
    // output folder; the setters then put known values over them.
    profile.Load("profile.dat");
    profile.setCoins(2'500'000);
    profile.setGems(10);
    // Level and experience are set separately and must agree: 40 points past the threshold of
    // level 7, with the level set to 7.
    profile.setExperience(PlayerProfile::experinceForLevel(7) + 40);
    profile.setLevel(7);
    // Ten minutes into the hour, so the coin countdown stands at 00:50:00.
    profile.setUIntValue("DAILY_BONUS_TIME", 1'700'000'000 - 600);

    engine::Stage& stage = engine::Stage::shared();
    const std::pair<int32_t, int32_t> frames[] = {{1366, 768}, {1024, 768}, {1600, 720}};
    for (const auto& [width, height] : frames) {
        if (!stage.openWindow("shots", width, height, true)) {
            std::cerr << "no window\n";
            return 1;
        }
        stage.setFrameSize(width, height);
        const std::string suffix = fmt::format("-{}x{}.png", width, height);
        auto shot = [&](const std::string& name) {
            stage.drawFrame(true);
            stage.saveFrame(out + name + suffix);
        };
        auto menu = [&] {
            // A new menu for each picture removes the dialog of the one before. The short wait
            // puts the new scene in place before menuLayer is called.
            stage.replaceScene(MainMenuScene::createScene());
            stepSeconds(0.1f);
        };

        stage.replaceScene(LoadingScene::createScene());
        stepSeconds(1);
        shot("loading");
        stage.replaceScene(LoadingSplash::createScene(LoadingSplash::RouletteCities, ""));
        stepSeconds(0.3f);
        shot("splash");
        menu();
        shot("menu");

        // Name and opener of each dialog. The name becomes part of the file name; the opener runs
        // only after menu, so it asks for the layer then instead of capturing one.
        const std::vector<std::pair<std::string, std::function<void()>>> dialogs{
            {"alert",
             [] {
                 MessageAlert::create(
                     "You won the mega wheel! The coins are in your balance.", true, "Collect", [] {},
                     "Share", [] {}, false, 250000)
                     ->show(menuLayer(), 100);
             }},
            {"alert-error",
             [] {
                 MessageAlert::create(
                     LoadingScene::ConnectionErrorText, false, "Try Again", [] {}, "", {}, false, 0)
                     ->show(menuLayer(), 100);
             }},
            {"messagebox",
             [] {
                 MessageAlert::createBox(
                     "Sign up failed",
                     "The name Dora is already taken by another player: choose another one.")
                     ->show(menuLayer(), 100);
             }},
            {"rateme", [] { RatemeAlert::create("")->show(menuLayer()); }},
            {"popupmenu",
             [] {
                 auto* bar = dynamic_cast<TopBar*>(menuLayer()->getChildByName(""));
                 for (const auto& child : menuLayer()->getChildren()) {
                     // Keeps the first TopBar found; the popup menu is shown from its settings
                     // button.
                     bar = bar ? bar : dynamic_cast<TopBar*>(child.get());
                 }
                 PopupMenu::create()->show(bar->getSettingsButton());
             }},
            {"rewards", [] { RewardsAlert::create("")->show(menuLayer()); }},
            {"chests", [] { ChestsView::create(ChestsView::HourlyBonus, {})->show(menuLayer()); }},
            {"levelup",
             [] {
                 CongratulationsView::create(CongratulationsView::LevelUp, {})->show(menuLayer());
                 // The celebration needs time to unfold, more than the 0.1 seconds that the loop
                 // below adds for each dialog.
                 stepSeconds(1.4f);
             }},
            {"bigwin",
             [] {
                 CongratulationsView::create(CongratulationsView::BigWin, {})->show(menuLayer());
                 stepSeconds(1.6f);
             }},
            {"coinrain",
             [] {
                 CoinsRainView::create(2.5f)->show(menuLayer());
                 // Together with the loop's 0.1 seconds, the picture is taken 0.6 seconds into the
                 // rain, while coins are still falling.
                 stepSeconds(0.5f);
             }},
            {"message",
             [] {
                 MessageView::create("Double coins on every slot spin this weekend. Have fun and good luck!",
                                     "Weekend bonus", "The Brassmarigol team", true)
                     ->show(menuLayer());
                 stepSeconds(0.8f);
             }},
        };
        for (const auto& [name, open] : dialogs) {
            menu();
            open();
            stepSeconds(0.1f);
            shot(name);
        }
        {
            // The opened chest stands apart from the list because it needs a tap after the view
            // has appeared. The queued 4 makes the prize the same each time: 4 x 500 x level 7 =
            // 14000 coins.
            menu();
            ChestsView::create(ChestsView::HourlyBonus, {})->show(menuLayer());
            casino::queueDraws({4});
            stepSeconds(0.1f);
            engine::Widget* chest = engine::findVisibleWidget("chest1");
            const engine::Rect box = chest->getWorldBoundingBox();
            engine::tapAt({box.midX(), box.midY()});
            stepSeconds(1.9f);
            shot("chests-open");
        }
        // The scenes go before the window they were drawn in; the next size then starts with an
        // empty stage and a new window.
        stage.reset();
        stage.closeWindow();
    }
    return 0;
}
