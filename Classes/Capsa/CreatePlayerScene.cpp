/*
 * Runs the name choice from typing to registration. On creation the scene asks the user service
 * for the registered names and lays out the box and buttons; every edit then compares the trimmed
 * text with that list and colours the play label. Play sends the encoded name to the service, and
 * onCreateUser either saves the name and moves on to the theme scene or shows the refusal. Both
 * requests answer through callbacks that hold a reference to the scene, and the name list and the
 * taken flag link the steps.
 */
#include "Classes/Capsa/CreatePlayerScene.h"

#include "Classes/Capsa/CapsaLobbyScene.h"
#include "Classes/Capsa/CapsaThemeScene.h"
#include "Classes/Capsa/CloudAPI.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/TextHelpers.h"
#include "platform/engine/Button.h"
#include "platform/engine/Log.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Stage.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace engine;

namespace {
// Layout values are shares, so the screen scales with the window. At a height of 720 the base text
// size is 0.04 * 720 = 28.8, and the heading stands at 0.9 * 720 = 648.
constexpr float TextShare = 0.04F;
constexpr float HintShare = 0.8F;
constexpr float FacebookShare = 0.9F;
constexpr float BoxWidthShare = 0.8F;
constexpr float BoxHeightFactor = 1.5F;
constexpr float HeadingY = 0.9F;
constexpr float BoxY = 0.8F;
constexpr float HintY = 0.68F;
constexpr float PlayY = 0.55F;
constexpr float AccountY = 0.35F;
constexpr float FacebookY = 0.15F;
constexpr int32_t AlertZ = 1000;
constexpr char PlayText[] = "Play game";
constexpr char NotAvailableText[] = "Not Available";
constexpr char ButtonPicture[] = "ui/Dummy/btn_blue.png";
constexpr char BoxPicture[] = "ui/Dummy/btn_lightblue.png";
constexpr char FeltPicture[] = "ui/Capsa/capsalobby_bg.png";
// Inset at each end of the box, as a share of the box height.
constexpr float BoxTextInset = 0.5F;
constexpr size_t TextBuffer = 256;

std::string localised(const char* key) {
    // The buffer starts zeroed, so it reads as an empty string if nothing is written into it.
    std::array<char, TextBuffer> text{};
    getLocalString(key, text.data(), text.size());
    return text.data();
}

std::string trimmed(std::string text) {
    return trim(text);
}

void logFailure(const cloud::UsersResponse& response) {
    logGame("error details: {}", response.details);
    logGame("error message: {}", response.message);
}
} // namespace

Ref<Scene> CreatePlayerScene::createScene() {
    Ref<Scene> scene = Scene::create();
    if (Ref<CreatePlayerScene> layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

Ref<CreatePlayerScene> CreatePlayerScene::create() {
    return make<CreatePlayerScene>();
}

bool CreatePlayerScene::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Stage::shared().getWinSize());
    // The answer handler touches only the name list and no widget, so the request may go out
    // before the UI exists.
    requestAllUsers();
    setupUI();
    return true;
}

void CreatePlayerScene::onEnter() {
    Node::onEnter();
}

void CreatePlayerScene::onExit() {
    Node::onExit();
}

void CreatePlayerScene::setupUI() {
    const Size win = Stage::shared().getWinSize();
    const float size = TextShare * win.height;
    // The texts stand on the card room's felt rather than on black.
    if (Ref<Picture> felt = Picture::tryCreate(FeltPicture)) {
        felt->setPosition(win.width / 2, win.height / 2);
        addChild(felt, -1);
    }

    const auto addText = [this, &win](const char* key, float fontSize, float y) {
        Ref<Label> label = createLabelWithMultiString(localised(key), fontSize);
        label->setAnchorPoint({0.5F, 0.5F});
        label->setPosition(win.width / 2, y * win.height);
        addChild(label);
    };
    addText("Create a player name\n by typing in this box", size, HeadingY);

    // The box spans a share of what the screen shows, so that a narrow screen cuts none of it off.
    const Size box{BoxWidthShare * Stage::shared().getVisibleSize().width, BoxHeightFactor * size};
    Ref<Picture> back = Picture::create(BoxPicture);
    // Nine-slice stretching lets the button picture take the box's proportions without distorting
    // its corners.
    back->setNineSlice(true);
    back->setContentSize(box);
    back->setPosition(win.width / 2, BoxY * win.height);
    addChild(back);
    // The text keeps off the rounded ends of the box.
    const Size inner{box.width - 2 * BoxTextInset * box.height, box.height};
    Ref<TextField> field = TextField::create("", "fonts/arial.ttf", std::round(size), inner);
    field->setName("player_name");
    field->setMaxLength(MaxNameLength);
    field->setTextColor({0, 0, 0, 255});
    field->setPosition(win.width / 2, BoxY * win.height);
    field->addBeganListener([this](TextField* edited) { editBoxEditingDidBegin(edited); });
    field->addChangedListener([this](TextField* edited) { editBoxTextChanged(edited, edited->getString()); });
    field->addReturnListener([this](TextField* edited) { editBoxReturn(edited); });
    addChild(field);
    // A plain pointer is enough here, because the scene holds the field as its child.
    m_nameBox = field.get();

    addText("Tap on play when it turns\n to green to choose your name", HintShare * size, HintY);

    // Builds a button with a centred label and returns the label. Only the play label is kept,
    // since its text and colour change later while the other two stay as they are.
    const auto addButton = [this, &win](const char* key, const std::string& name, float fontSize, float y,
                                        void (CreatePlayerScene::*action)()) {
        Ref<Button> button = Button::create(ButtonPicture);
        button->setName(name);
        button->setPosition(win.width / 2, y * win.height);
        button->addClickEventListener([this, action](Button*) { (this->*action)(); });
        Ref<Label> label = createLabelWithMultiString(localised(key), fontSize);
        label->setAnchorPoint({0.5F, 0.5F});
        const Size area = button->getContentSize();
        label->setPosition(area.width / 2, area.height / 2);
        button->addChild(label);
        addChild(button);
        return label.get();
    };
    m_playLabel = addButton(PlayText, "create_play", size, PlayY, &CreatePlayerScene::onPlay);
    addButton("I have an account", "create_account", size, AccountY, &CreatePlayerScene::onNormalLogin);
    addButton("Login with Facebook", "create_facebook", FacebookShare * size, FacebookY,
              &CreatePlayerScene::onLoginWithFacebook);
}

void CreatePlayerScene::requestAllUsers() {
    m_registeredNames.clear();
    cloud::UsersClient* users = CloudAPI::BuildUserService();
    if (users == nullptr) {
        return;
    }
    // The captured reference keeps the scene alive until the answer arrives, even if the player
    // has left it by then; a bare this could dangle.
    Ref<CreatePlayerScene> self(this);
    users->getAllUsers([self](const cloud::UsersResponse& response) { self->onAllUsers(response); });
}

void CreatePlayerScene::onAllUsers(const cloud::UsersResponse& response) {
    if (!response.success) {
        logFailure(response);
        return;
    }
    for (const cloud::CloudUser& user : response.users) {
        // The service stores names encoded, while the typed text is compared in plain form, so
        // each is decoded here. One that does not decode becomes an empty string, which matches
        // nothing because editBoxTextChanged returns on empty input before it searches.
        m_registeredNames.push_back(capsa::base64Decode(user.userName).value_or(""));
    }
}

// Puts the play text back after onPlay has replaced it with the refusal, so a new attempt starts
// with the normal label.
void CreatePlayerScene::editBoxEditingDidBegin(TextField* /*box*/) {
    m_playLabel->setString(localised(PlayText));
}

void CreatePlayerScene::editBoxTextChanged(TextField* /*box*/, const std::string& text) {
    m_isNameTaken = false;
    // Spaces around the name do not count: " Anna " is checked as "Anna", and onPlay trims in the
    // same way before it registers the name.
    const std::string name = trimmed(text);
    if (name.empty()) {
        m_playLabel->setTextColor(Unavailable);
        return;
    }
    // A name is refused if it contains the Facebook separator or equals a registered name exactly,
    // so "anna" does not clash with "Anna". Until the list has arrived, only the separator can
    // refuse a name.
    m_isNameTaken =
        name.find(capsa::FacebookSeparator) != std::string::npos ||
        std::find(m_registeredNames.begin(), m_registeredNames.end(), name) != m_registeredNames.end();
    m_playLabel->setTextColor(m_isNameTaken ? Unavailable : Available);
}

void CreatePlayerScene::editBoxReturn(TextField* /*box*/) {}

void CreatePlayerScene::onPlay() {
    if (m_isNameTaken) {
        m_playLabel->setString(localised(NotAvailableText));
        return;
    }
    GameHandler::getInstance()->showProgress(true);
    createUser(trimmed(m_nameBox->getString()));
}

void CreatePlayerScene::createUser(const std::string& name) {
    // Kept in a member because onCreateUser needs it again to make the service's error text
    // readable.
    m_encodedName = capsa::onlineUserName(name);
    cloud::UsersClient* users = CloudAPI::BuildUserService();
    if (users == nullptr) {
        // With no client, a made-up answer goes through the same handler as a real one. Its user
        // list is empty, so onCreateUser takes the refusal path and also ends the progress
        // display.
        cloud::UsersResponse offline;
        offline.message = "Error";
        offline.details = "The player service cannot be reached.";
        onCreateUser(offline);
        return;
    }
    Ref<CreatePlayerScene> self(this);
    users->createUser(m_encodedName, CapsaLobbyScene::accountPassword(), m_encodedName,
                      [self](const cloud::UsersResponse& response) { self->onCreateUser(response); });
}

void CreatePlayerScene::onCreateUser(const cloud::UsersResponse& response) {
    auto* handler = GameHandler::getInstance();
    handler->showProgress(false);
    if (response.success && !response.users.empty()) {
        // The name is taken from the answer, in the encoded form the service uses, and is saved
        // before the next scene is created.
        handler->setPlayerName(response.users.front().userName);
        handler->savePlayerName();
        Stage::shared().replaceScene(CapsaThemeScene::createScene());
        return;
    }
    logFailure(response);
    std::string details = response.details;
    // The service's text may quote the encoded name, which the player never typed, so it is
    // swapped for the plain one.
    replace(details, m_encodedName, capsa::base64Decode(m_encodedName).value_or(""));
    CapsaLobbyScene::showRefusal(this, AlertZ, response.message, details);
}
