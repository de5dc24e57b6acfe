#pragma once
// The settings: music, sounds and notifications switches, the privacy policy, invitations by
// e-mail, SMS and WhatsApp, the social connect with its reward, the account dialog and the social
// page with its one-time reward, in one scrolling list.

#include "Classes/Shell/Popup.h"
#include "Classes/Shop/ShopServices.h"

#include <functional>
#include <string>

class SettingsView : public Popup {
public:
    static constexpr int32_t PopupZ = 100;
    static constexpr int32_t LinkReward = 100'000;

    static engine::Ref<SettingsView> create(std::function<void()> onClose);
    std::string className() const override { return "SettingsView"; }
    ~SettingsView() override = default;

    void show(engine::Node* node);
    static engine::Scene* findScene(engine::Node* node) { return Popup::findScene(node); }
    void hide() override;
    void ProcessButtonAction(engine::Button* button) override;
    void onSwitchStateChanged(bool on, const std::string& name);
    // The backend's answer to the social link; it may come after the popup has gone.
    static bool onRegistrationCallback(int code);
    static bool onRegistrationCallback(const engine::WeakRef<SettingsView>& popup, int code);

private:
    bool init(std::function<void()> close);
    void buildRows(engine::Node* inner);
    static void onSocialLogin(const engine::WeakRef<SettingsView>& popup, bool ok,
                              const SocialIdentity& identity);

    std::function<void()> onClose;
    engine::Button* facebookConnectButton = nullptr;
};
