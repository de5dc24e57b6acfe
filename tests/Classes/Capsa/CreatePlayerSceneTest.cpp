/*
 * Drives the name entry scene through its box, its play button and the replies of the user
 * service. No service runs here: the tests hand the scene a response by calling onAllUsers and
 * onCreateUser themselves. Names travel encoded in those responses and are shown plain on screen,
 * so most checks compare one form with the other. The fixture starts each test with Ann and Bob
 * already registered.
 */
#include "Classes/Capsa/CreatePlayerScene.h"
#include "Classes/Capsa/CapsaThemeScene.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Shell/MessageAlert.h"
#include "platform/engine/Label.h"
#include "platform/engine/Stage.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include <string>

namespace shelltest {
namespace {

using engine::Ref;

// Builds a successful reply the way the service sends it, with each plain name encoded by
// onlineUserName. An empty list would give a success with no users.
cloud::UsersResponse registered(std::initializer_list<const char*> plainNames) {
    cloud::UsersResponse response;
    response.success = true;
    for (const char* name : plainNames) {
        response.users.push_back({capsa::onlineUserName(name), ""});
    }
    return response;
}

class CreatePlayerSceneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/Dummy/btn_blue.png", 300, 60);
        picture("ui/Dummy/btn_lightblue.png", 60, 30);
        picture("ui/Friends/message_popup.png", 900, 560);
        picture("ui/MainMenu/close_button.png", 60, 60);
        // The pictures are written before this, as the scene is built from them.
        Ref<engine::Scene> scene = CreatePlayerScene::createScene();
        run(scene);
        // A borrowed pointer: the layer belongs to the running scene and is valid while that scene
        // lives.
        layer = sceneChild<CreatePlayerScene>();
        ASSERT_NE(layer, nullptr);
        layer->onAllUsers(registered({"Ann", "Bob"}));
    }
    void typeName(const std::string& text) {
        // Clearing first makes a second call in one test replace the name instead of adding to it.
        layer->nameBox()->setString("");
        layer->nameBox()->insertText(text);
    }
    // Green needs more than a name that is not taken: a blank name is neither taken nor green.
    bool playIsGreen() const { return layer->playLabel()->getTextColor() == CreatePlayerScene::Available; }

    CreatePlayerScene* layer = nullptr;
};

TEST_F(CreatePlayerSceneTest, ARegisteredNameTurnsPlayWhiteAndIsNotAvailable) {
    EXPECT_EQ(layer->registeredNames(), (std::vector<std::string>{"Ann", "Bob"}));
    typeName("Ann");
    EXPECT_TRUE(layer->isNameTaken());
    EXPECT_FALSE(playIsGreen());
    ASSERT_TRUE(tap("create_play"));
    EXPECT_EQ(layer->playLabel()->getString(), "Not Available");
    // Still empty, so the tap on a taken name did not start a registration.
    EXPECT_TRUE(layer->encodedName().empty());
    // Starting to edit again puts the button's own text back.
    layer->editBoxEditingDidBegin(layer->nameBox());
    EXPECT_EQ(layer->playLabel()->getString(), "Play game");
}

TEST_F(CreatePlayerSceneTest, TheCheckTrimsKeepsCaseAndRefusesTheSocialSeparator) {
    struct Case {
        std::string typed;
        bool taken;
    };
    // Blanks around a name are dropped before the comparison, so "  Bob " equals Bob, while bob
    // differs by case. The last name is registered by nobody and is refused for the separator
    // alone.
    const Case cases[] = {{"  Bob ", true},
                          {"bob", false},
                          {"Carol", false},
                          {"Carol" + std::string(capsa::FacebookSeparator) + "9", true}};
    for (const Case& c : cases) {
        typeName(c.typed);
        EXPECT_EQ(layer->isNameTaken(), c.taken) << '"' << c.typed << '"';
        EXPECT_EQ(playIsGreen(), !c.taken) << '"' << c.typed << '"';
    }
    typeName("   ");
    EXPECT_FALSE(layer->isNameTaken());
    EXPECT_FALSE(playIsGreen());
}

TEST_F(CreatePlayerSceneTest, TheNameStopsAtTwentyCharacters) {
    // One character over the limit: the 21st is dropped and the first 20 stay.
    typeName(std::string(21, 'x'));
    EXPECT_EQ(layer->nameBox()->getString(), std::string(20, 'x'));
}

TEST_F(CreatePlayerSceneTest, ARefusedRegistrationShowsThePlainNameAndStays) {
    layer->createUser("Dora");
    EXPECT_EQ(layer->encodedName(), capsa::onlineUserName("Dora"));
    cloud::UsersResponse refused;
    refused.message = "Sign up failed";
    // The service knows just the encoded name, so its text carries that form; the scene has to
    // swap it for Dora before showing it.
    refused.details = "User " + layer->encodedName() + " already exists";
    layer->onCreateUser(refused);
    step();
    // A message box, the last shown: the service's message is its title and the details its text.
    MessageAlert* box = nullptr;
    // No break at the first match, so box ends up as the last alert among the children.
    for (const auto& child : running()->getChildren()) {
        if (auto* alert = dynamic_cast<MessageAlert*>(child.get())) {
            box = alert;
        }
    }
    ASSERT_NE(box, nullptr);
    const auto* title = box->getChildren().front()->getChildByName<engine::Label>("title");
    const auto* text = box->getChildren().front()->getChildByName<engine::Label>("text");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(title->getString(), "Sign up failed");
    EXPECT_EQ(text->getString(), "User Dora already exists");
    // The same layer is still in the running scene, so the player can try another name.
    EXPECT_EQ(sceneChild<CreatePlayerScene>(), layer);
}

TEST_F(CreatePlayerSceneTest, AnAcceptedRegistrationStoresTheNameAndOpensTheCities) {
    typeName(" Erin ");
    layer->createUser("Erin");
    layer->onCreateUser(registered({"Erin"}));
    // The change of scene shows after a step; layer is not used from here on, since its scene has
    // been replaced.
    step();
    EXPECT_EQ(GameHandler::getInstance()->getPlayerName(), capsa::onlineUserName("Erin"));
    EXPECT_NE(sceneChild<CapsaThemeScene>(), nullptr);
}

} // namespace
} // namespace shelltest
