#pragma once
// The dialog in which the player chooses a new room's city (and with it the stake), privacy, coin
// bets, speed and size. It only collects values; the lobby checks them and creates the room.

#include "Classes/Capsa/Rules/CapsaRoom.h"
#include "Classes/Shell/SwitchControl.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <array>
#include <cstdint>
#include <functional>

class CapsaCreateRoomLayer : public engine::Node {
public:
    using Action = std::function<void(engine::Button*)>;
    static constexpr int32_t DialogZ = 500;
    static constexpr float HideSeconds = 0.2F;

    static engine::Ref<CapsaCreateRoomLayer> create();
    std::string className() const override { return "CapsaCreateRoomLayer"; }
    void show(engine::Node* parent);
    void hide();
    void setCallback(Action create, Action rule, Action help);
    // The scene that holds the node, or null when it stands in none.
    static engine::Scene* findScene(engine::Node* node);
    int32_t getMaxPlayers() const { return m_maxPlayers; }
    bool isFastSpeed() const { return m_fastSpeed; }
    bool isPrivateRoom() const { return m_privateRoom; }
    bool isBetUsingCoins() const { return m_betUsingCoins; }
    int32_t getDeposite() const { return m_deposite; }
    void ProcessButtonAction(engine::Button* button);
    void onSwitchStateChanged(bool state, const std::string& name);
    void initValue();
    void updateCity();
    void updateMaxPlayer();
    CapsaCreateRoomLayer() = default;

protected:
    bool init() override;

private:
    engine::Ref<SwitchControl> addSwitch(engine::Node* parent, const std::string& name, float y, bool on);

    engine::Picture* m_lockIcon = nullptr;
    engine::Label* m_cityLabel = nullptr;
    engine::Label* m_depositeLabel = nullptr;
    engine::Label* m_maxPlayersLabel = nullptr;
    engine::Button* m_createRoomButton = nullptr;
    engine::Button* m_ruleButton = nullptr;
    engine::Button* m_helpButton = nullptr;
    SwitchControl* m_betCoinSwitch = nullptr;
    int32_t m_maxPlayers = 2;
    int32_t m_cityIndex = 0;
    bool m_privateRoom = false;
    bool m_betUsingCoins = true;
    bool m_fastSpeed = false;
    int32_t m_deposite = 0;
};
