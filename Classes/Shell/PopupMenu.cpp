/*
 * Lays out a column of picture buttons from a fixed table and turns a tap on one into a shell
 * service call or a message. The table's names are the link between the two halves: init gives
 * them to the buttons and ProcessButtonAction compares against them, so both must change together.
 */
#include "Classes/Shell/PopupMenu.h"

#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/ShellServices.h"

#include <array>
#include <fmt/format.h>

using namespace engine;

namespace {
struct Entry {
    const char* name;
    const char* picture;
};
// Listed from top to bottom as they appear in the menu.
constexpr std::array<Entry, 4> kEntries{{
    {"rate_us", "menu_rateus"},
    {"more_games", "menu_moregames"},
    {"settings", "menu_settings"},
    {"about", "menu_about"},
}};
constexpr int32_t kAboutZ = 100;
} // namespace

Ref<PopupMenu> PopupMenu::create() {
    return make<PopupMenu>();
}

bool PopupMenu::init() {
    if (!Node::init()) {
        return false;
    }
    Ref<Picture> background = setBackground("ui/MainMenu/popup_menu/popup_menu.png");
    // Must follow setBackground, which sets a centred anchor. With 0.8 and 1, a menu 200 wide
    // hangs below its position with 160 to the left and 40 to the right.
    setAnchorPoint({0.8f, 1.0f});
    const Size size = getContentSize();
    float top = FirstEntryTop;
    for (const Entry& entry : kEntries) {
        const std::string picture = fmt::format("ui/MainMenu/popup_menu/{}.png", entry.picture);
        Ref<Button> button = Button::create(picture);
        button->setName(entry.name);
        button->setAnchorPoint({0.5f, 1});
        button->setPosition(size.width / 2, top);
        button->setCascadeOpacityEnabled(true);
        button->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
        background->addChild(button);
        // The buttons are anchored at their top edge and stacked without gaps: if the first is 60
        // high, the second starts at 305 - 60 = 245.
        top -= button->getContentSize().height;
    }
    closeOnTapOutside();
    return true;
}

void PopupMenu::show(Node* node) {
    attachCentred(node, PopupZ);
}

void PopupMenu::ProcessButtonAction(Button* button) {
    // hide() runs before the name is compared, so every entry closes the menu, even one whose name
    // matches no branch.
    const std::string name = button->getName();
    // The menu is still attached while it fades, so the dialogs below still find its scene.
    hide();
    ShellServices& services = shellServices();
    if (name == "settings") {
        callService(services.showSettings, "The settings", this);
    } else if (name == "about") {
        if (Ref<MessageAlert> alert = MessageAlert::create(AboutText, true, "", {}, "", {}, false, 0)) {
            alert->show(this, kAboutZ);
        }
    } else if (name == "rate_us") {
        callService(services.rateMe, "The store's rating page");
    } else if (name == "more_games") {
        callService(services.moreGames, "The maker's other games");
    }
}
