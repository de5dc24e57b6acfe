#pragma once
// The account dialog: attaches an e-mail identity to the backend account (sign-up), logs in with
// it on another device (sign-in), or asks for a password-reset e-mail (recovery). Four pages of a
// page view: the choice, sign-up, sign-in and recovery. The password goes into the request only.

#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Shell/ActivityView.h"
#include "Classes/Shell/Popup.h"
#include "platform/engine/PageView.h"
#include "platform/engine/TextField.h"

#include <string>

class SignupView : public Popup, public PlayfabHelper::PlayfabSignListener {
public:
    enum Page : int32_t { ChoicePage = 0, SignUpPage = 1, SignInPage = 2, RecoveryPage = 3 };
    static constexpr int32_t DialogZ = 100;

    static engine::Ref<SignupView> create();
    std::string className() const override { return "SignupView"; }
    ~SignupView() override = default;

    // On the node when it is a scene base, else on the running scene base; nothing without one.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

    static bool validateEmailAddress(const std::string& text);
    void restorePassword(const std::string& email, engine::Button* button);
    bool onRegistrationCallback(int code);

    void OnLoginSuccess(bool) override;
    void OnLoginFail(unsigned int code) override;

    engine::PageView* pages() const { return pageView; }

protected:
    bool init() override;

private:
    engine::Ref<engine::TextField> createTextField(engine::Size size, const std::string& text,
                                                   const std::string& placeholder, bool password);
    engine::TextField* addField(engine::Node* page, engine::Vec2 at, const std::string& name,
                                const std::string& placeholder, bool password);
    void addFieldLabel(engine::Node* page, const std::string& text, float y);
    void addForgotLabel(engine::Node* page);
    void signIn();
    void signUp();
    void showBusy();
    void hideBusy();
    void message(const std::string& text);
    // Still showing: an answer for a dialog that has gone touches nothing.
    bool isShown() const { return getParent() != nullptr && !isHiding(); }

    engine::Button* closeButton = nullptr;
    engine::PageView* pageView = nullptr;
    engine::TextField* signInEmailField = nullptr;
    engine::TextField* signUpEmailField = nullptr;
    engine::TextField* recoveryEmailField = nullptr;
    engine::TextField* signInPasswordField = nullptr;
    engine::TextField* signUpPasswordField = nullptr;
    engine::TextField* signUpPasswordAgainField = nullptr;
    engine::TextField* signUpLoginField = nullptr;
    engine::Ref<ActivityView> busyOverlay;
};
