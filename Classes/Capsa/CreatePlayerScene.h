#pragma once
// Lets a player choose an online name by typing it: the name is checked against those already
// registered, registered with the user service, and the city selection follows.

#include "platform/cloud/UsersClient.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextField.h"

#include <string>
#include <vector>

class CreatePlayerScene : public engine::Node {
public:
    static constexpr size_t MaxNameLength = 20;
    static constexpr engine::Color4B Available{0, 255, 0, 255};
    static constexpr engine::Color4B Unavailable{255, 255, 255, 255};

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<CreatePlayerScene> create();
    std::string className() const override { return "CreatePlayerScene"; }
    ~CreatePlayerScene() override = default;

    void onEnter() override;
    void onExit() override;

    void requestAllUsers();
    void onAllUsers(const cloud::UsersResponse& response);
    void onPlay();
    void createUser(const std::string& name);
    void onCreateUser(const cloud::UsersResponse& response);

    // The edit box's events.
    void editBoxEditingDidBegin(engine::TextField* box);
    void editBoxTextChanged(engine::TextField* box, const std::string& text);
    void editBoxReturn(engine::TextField* box);

    // Other ways in, which this game does not offer yet.
    void onNormalLogin() {}
    void onLoginWithFacebook() {}
    void onCreateUserFromFB(const cloud::UsersResponse& /*response*/) {}

    engine::TextField* nameBox() const { return m_nameBox; }
    engine::Label* playLabel() const { return m_playLabel; }
    bool isNameTaken() const { return m_isNameTaken; }
    const std::vector<std::string>& registeredNames() const { return m_registeredNames; }
    const std::string& encodedName() const { return m_encodedName; }

    CreatePlayerScene() = default;

protected:
    bool init() override;

private:
    void setupUI();

    engine::TextField* m_nameBox = nullptr;
    engine::Label* m_playLabel = nullptr;
    std::vector<std::string> m_registeredNames;
    bool m_isNameTaken = false;
    std::string m_encodedName;
};
