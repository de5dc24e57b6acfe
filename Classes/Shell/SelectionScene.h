#pragma once
// The screen on which a game's theme or city is picked: the menu background, the game's logo, the
// header and footer bars, and a horizontally scrolling row of theme buttons. Themes above the
// player's level are locked and show the level they need. The level is read once, when the screen
// is built, so a level reached meanwhile unlocks its theme on the next visit. Slots, roulette and
// the three card tables each build one from their own setup.

#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/MenuFrame.h"
#include "platform/engine/Button.h"
#include "platform/engine/ScrollView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SelectionScene;

struct SelectionSetup {
    // The game's logo, centred 135 below the top of the visible area.
    std::string logo;
    // The button picture of a theme, with "{}" standing for the theme name
    // (e.g. "ui/Cities/{}/button.png").
    std::string buttonPicture;
    // The lock laid on a locked button's lower-left corner.
    std::string lockPicture = "ui/Cities/lock.png";
    // Theme names in row order and the level each needs. The two lists must be equally long;
    // a theme without a required level is left out.
    std::vector<std::string> themes;
    std::vector<uint32_t> requiredLevels;
    // The tag every theme button carries (the slots give their line count).
    int32_t buttonTag = engine::Node::NoTag;
    // Runs after the scene base is built and before the screen is laid out (rate prompts).
    std::function<void(SelectionScene& scene)> beforeBuild;
    // The continuation of an unlocked theme's button, given the theme name and the button.
    std::function<void(const std::string& theme, engine::Button* button)> chosen;
    // A selection that takes no part in the economy runs no cloud-save pump.
    bool economy = true;
};

class SelectionScene : public BaseScene {
public:
    static constexpr float RowHeight = MenuFrame::RowHeight;
    static constexpr float ButtonGap = MenuFrame::ButtonGap;
    static constexpr float LockInset = 10;
    static constexpr float BubbleOverlap = 10;
    static constexpr float BubbleTextSize = 22;
    static constexpr char LevelText[] = "Needs level {}";
    static constexpr char SizeMismatch[] = "themes array and theme_requirements array should have same sizes";
    static constexpr char HomeMusic[] = "music/BackgroundMusic/Home";

    explicit SelectionScene(SelectionSetup setup)
        : setup_(std::move(setup)) {}

    std::string className() const override { return "SelectionScene"; }
    void onEnter() override;

    // The header bar's back action: to the main menu through the loading splash.
    virtual void onBackButtonPressed();
    // The theme buttons' listener: the shared two-step button handling.
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    // Opens the theme named by the button, the first one of that name; an unknown name does
    // nothing.
    void ProcessButtonAction(engine::Button* button);

    const SelectionSetup& setup() const { return setup_; }
    engine::ScrollView* row() const { return row_; }

protected:
    bool init() override;

private:
    engine::Ref<engine::Button> makeThemeButton(const std::string& theme, uint32_t requiredLevel,
                                                bool unlocked);

    SelectionSetup setup_;
    engine::ScrollView* row_ = nullptr;
};
