/*
 * Shows the account dialog on one page view and turns its buttons into backend requests. Button
 * names lead through ProcessButtonAction, which scrolls to a page or starts a sign-in, a sign-up
 * or a recovery. Sign-up and recovery get their answers in callbacks that hold weak references,
 * while sign-in answers arrive at OnLoginSuccess and OnLoginFail. A login or sign-up request puts
 * the busy overlay up first, and its answer takes the overlay down before anything else. Recovery
 * has no overlay: its button stays disabled while the request runs.
 */
#include "Classes/Shop/SignupView.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/MessageAlert.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchListener.h"

#include <array>
#include <optional>
#include <string_view>

using namespace engine;

namespace {

constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr float kLabelSize = 38;
constexpr float kFieldTextSize = 22;
constexpr size_t kFieldMaxLength = 50;
constexpr char kFieldFrame[] = "ui/Signup/text_field.png";
constexpr float kFieldFrameWidth = 311;
constexpr float kCloseInset = 10;
constexpr Size kPageViewSize{901, 527};
constexpr Vec2 kPageViewAt{36, 40};
// Labels are anchored at their right edge, so texts of different length all end at this x, beside
// the fields.
constexpr float kLabelRightX = 388;
constexpr float kFieldX = 563;
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kForgotTint{0, 0, 255};
constexpr char kEmailPlaceholder[] = "player@example.com";

// The error codes of the backend that the dialog explains.
constexpr int kInvalidParams = 1000;
// Also a case label in OnLoginFail, which switches on an unsigned value: a negative constant would
// not compile there.
constexpr int kAccountNotFound = 1001;
constexpr int kInvalidEmailAddress = 1005;
constexpr int kEmailAddressNotAvailable = 1006;
constexpr int kInvalidUsername = 1007;
constexpr int kInvalidPassword = 1008;
constexpr int kUsernameNotAvailable = 1009;
constexpr int kInvalidEmailOrPassword = 1142;
constexpr int kNoContactEmail = 1325;

constexpr char kUnexpectedError[] = "Unexpected error occured, try again later.";

// The characters a mail address may hold before its "@", and after it.
constexpr std::string_view kLocalSymbols = "!#$%&'*+-/=?^_`{|}~.";
constexpr std::string_view kDomainSymbols = "-.";

// ASCII only, with the ranges written out so that the locale has no say. Bytes from 0x80 up give
// false.
bool isLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The length of the UTF-8 sequence that starts with this byte.
size_t sequenceLength(unsigned char first) {
    // The mask keeps the length bits of the lead byte and drops the payload bits: 0xD0 & 0xE0 is
    // 0xC0, so 0xD0 starts a sequence of two bytes.
    if ((first & 0xF8) == 0xF0) {
        return 4;
    }
    if ((first & 0xF0) == 0xE0) {
        return 3;
    }
    if ((first & 0xE0) == 0xC0) {
        return 2;
    }
    // ASCII ends here, and so does a stray continuation byte such as 0x80. The result is never 0,
    // so a caller that steps by it always moves on.
    return 1;
}

} // namespace

Ref<SignupView> SignupView::create() {
    return make<SignupView>();
}

Ref<TextField> SignupView::createTextField(Size size, const std::string& text, const std::string& placeholder,
                                           bool password) {
    Ref<TextField> field = TextField::create(placeholder, kFont, kFieldTextSize, size);
    // Anchored at the left edge and half height; addField relies on this when it places the field
    // inside its frame.
    field->setAnchorPoint({0, 0.5f});
    field->setTextColor({255, 255, 255, 255});
    field->setMaxLength(kFieldMaxLength);
    field->setString(text);
    field->setCursorEnabled(true);
    field->setCursorCharacter("!");
    field->setCursorPosition(0);
    field->setPasswordEnabled(password);
    return field;
}

// Puts a text field inside a stretched frame and returns it as a raw pointer. The page holds the
// frame and the frame holds the field, so the pointer is good only while that tree stands.
TextField* SignupView::addField(Node* page, Vec2 at, const std::string& name, const std::string& placeholder,
                                bool password) {
    const float height = TextureCache::shared().measure(kFieldFrame).height;
    Ref<Picture> frame = Picture::create(kFieldFrame);
    frame->setNineSlice(true);
    frame->setContentSize({kFieldFrameWidth, height});
    frame->setPosition(at);
    page->addChild(frame);
    // The text is inset by half the frame's height on either side: with a height of 40 the field
    // is 271 wide, runs from 20 to 291 and leaves 20 free at the right of the 311.
    Ref<TextField> field = createTextField({kFieldFrameWidth - height, height}, "", placeholder, password);
    field->setPosition(height / 2, height / 2);
    field->setName(name);
    frame->addChild(field);
    return field.get();
}

void SignupView::addFieldLabel(Node* page, const std::string& text, float y) {
    Ref<Label> label = Label::createWithTTF(text, kFont, kLabelSize);
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(kLabelRightX, y);
    page->addChild(label);
}

bool SignupView::init() {
    if (!Popup::init()) {
        return false;
    }
    Ref<Picture> background = setBackground("ui/Signup/sign-back.png");
    const Size size = getContentSize();
    closeButton = addButton(background.get(), "ui/MainMenu/close_button.png", "close", {0.5f, 0.5f},
                            {size.width - kCloseInset, size.height - kCloseInset})
                      .get();

    Ref<PageView> view = PageView::create(kPageViewSize);
    view->setAnchorPoint({0, 0});
    view->setPosition(kPageViewAt);
    background->addChild(view);
    pageView = view.get();
    // Pages are added in array order, so one Page value serves both as index here and as target
    // for scrollToPage. A new page needs its enum value at the same position.
    std::array<Ref<Node>, 4> page;
    for (auto& each : page) {
        each = Node::create();
        each->setContentSize(kPageViewSize);
        each->setCascadeOpacityEnabled(true);
        view->addPage(each);
    }
    const float centre = kPageViewSize.width / 2;

    // The choice.
    const auto wrapped = [&](Node* on, const std::string& text, float width, float y) {
        Ref<Label> label = Label::createWithTTF(text, kFont, kLabelSize, {width, 0}, TextAlign::Center,
                                                VerticalAlign::Center);
        label->setPosition(centre, y);
        on->addChild(label);
    };
    wrapped(page[ChoicePage].get(), "Sign-up to be able continue play on any your device.", 570, 460);
    addButton(page[ChoicePage].get(), "ui/Signup/signup.png", "signup_page", {0.5f, 0.5f}, {centre, 363});
    wrapped(page[ChoicePage].get(), "Already registered? Sign-in to restore your progress.", 525, 258);
    addButton(page[ChoicePage].get(), "ui/Signup/signin.png", "signin_page", {0.5f, 0.5f}, {centre, 160});

    // Sign-up.
    Node* signUp = page[SignUpPage].get();
    // The heights must match those of the addField calls below, since label and field are placed
    // separately.
    const std::array<std::pair<const char*, float>, 4> signUpRows{
        {{"Email:", 490}, {"Password:", 410}, {"Password again:", 330}, {"Your login:", 250}}};
    for (const auto& [text, y] : signUpRows) {
        addFieldLabel(signUp, text, y);
    }
    signUpEmailField = addField(signUp, {kFieldX, 490}, "signup_email", kEmailPlaceholder, false);
    signUpPasswordField = addField(signUp, {kFieldX, 410}, "signup_password", "", true);
    signUpPasswordAgainField = addField(signUp, {kFieldX, 330}, "signup_password_again", "", true);
    // "Guest" is only the placeholder; the text itself starts empty, and signUp refuses an empty
    // login.
    signUpLoginField = addField(signUp, {kFieldX, 250}, "signup_login", "Guest", false);
    Ref<Button> signUpButton =
        addButton(signUp, "ui/Signup/signup.png", "signup", {0.5f, 0.5f}, {centre, 144});
    // A profile that already has an e-mail cannot register another one. The state is read once,
    // while the dialog is built.
    signUpButton->setEnabled(PlayerProfile::getInstance()->getEmail().empty());

    // Sign-in.
    Node* signIn = page[SignInPage].get();
    addButton(signIn, "ui/Signup/signin.png", "signin", {0.5f, 0.5f}, {centre, 160});
    addFieldLabel(signIn, "Email:", 410);
    addFieldLabel(signIn, "Password:", 330);
    signInEmailField = addField(signIn, {kFieldX, 410}, "signin_email", "", false);
    signInPasswordField = addField(signIn, {kFieldX, 330}, "signin_password", "", true);
    addForgotLabel(signIn);

    // Recovery.
    Node* recovery = page[RecoveryPage].get();
    addButton(recovery, "ui/Signup/btn_recover.png", "recover", {0.5f, 0.5f}, {centre, 160});
    addFieldLabel(recovery, "Email:", 330);
    recoveryEmailField = addField(recovery, {kFieldX, 330}, "recovery_email", "", false);

    // Nothing below the dialog reacts while it is up.
    Ref<TouchListener> swallow = TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onBegan = [](const Touch&) { return true; };
    swallow->onEnded = [](const Touch&) {};
    addTouchListener(swallow);
    return true;
}

void SignupView::addForgotLabel(Node* page) {
    Ref<Label> forgot = Label::createWithTTF("I forgot my password", kFont, kLabelSize);
    forgot->setName("forgot_password");
    forgot->setPosition(kPageViewSize.width / 2, 250);
    page->addChild(forgot);
    // The listener is attached to this very label, so a raw pointer is enough; a Ref in its
    // callbacks would let label and listener keep each other alive.
    Label* raw = forgot.get();
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [raw](const Touch& touch) {
        // The bounding box is in the parent's coordinates, so the touch is converted into the
        // parent's space, not the label's own. Returning false leaves the touch to other
        // listeners.
        if (!raw->isVisibleInTree() ||
            !raw->getBoundingBox().contains(raw->getParent()->convertToNodeSpace(touch.location))) {
            return false;
        }
        raw->setColor(kForgotTint);
        return true;
    };
    // The position is not tested again: a touch that began on the label opens the recovery page
    // wherever it ends.
    listener->onEnded = [this, raw](const Touch&) {
        raw->setColor(kWhite);
        pageView->scrollToPage(RecoveryPage);
    };
    // Without this a cancelled touch would leave the label in its pressed tint.
    listener->onCancelled = [raw](const Touch&) { raw->setColor(kWhite); };
    forgot->addTouchListener(listener);
}

void SignupView::show(Node* node) {
    // The cast gives null for a null node as well as for one of another type, and both fall back
    // to the running scene base.
    BaseScene* base = dynamic_cast<BaseScene*>(node);
    if (!base) {
        base = BaseScene::findBaseScene();
    }
    if (!base) {
        return;
    }
    attachCentred(base, DialogZ);
    keepClearOfHeader(closeButton);
}

// Dispatches on the names given to addButton in init, so a name has to be changed in both places.
// An unknown name does nothing.
void SignupView::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "close") {
        // Disabled first, so that a second tap cannot save and hide again while the dialog is
        // going away.
        button->setEnabled(false);
        PlayerProfile::getInstance()->Save(true);
        hide();
    } else if (name == "signup_page") {
        pageView->scrollToPage(SignUpPage);
    } else if (name == "signin_page") {
        pageView->scrollToPage(SignInPage);
    } else if (name == "signin") {
        signIn();
    } else if (name == "signup") {
        signUp();
    } else if (name == "recover") {
        // Disabled before the call because restorePassword itself enables the button again when
        // the address is refused.
        button->setEnabled(false);
        restorePassword(recoveryEmailField->getString(), button);
    }
}

void SignupView::signIn() {
    // Only tested for emptiness: the backend judges the address.
    if (signInEmailField->getString().empty()) {
        message("Invalid Email!");
        return;
    }
    if (signInPasswordField->getString().empty()) {
        message("Empty password!");
        return;
    }
    // Raised only after the checks, so refused input leaves no overlay behind. No callback is
    // passed here: the answer comes through the sign listener methods, which remove the overlay.
    showBusy();
    PlayfabHelper::getInstance()->LoginWithEmail(signInEmailField->getString(),
                                                 signInPasswordField->getString());
}

// The checks run in order and the first failure ends them, so the player sees one message at a
// time: a bad address together with unequal passwords reports only the address.
void SignupView::signUp() {
    const std::string& password = signUpPasswordField->getString();
    if (!validateEmailAddress(signUpEmailField->getString())) {
        message("Invalid Email address!");
        return;
    }
    if (password.empty()) {
        message("Empty password!");
        return;
    }
    if (signUpLoginField->getString().empty()) {
        message("Empty login!");
        return;
    }
    if (password != signUpPasswordAgainField->getString()) {
        message("Passwords are not equal!");
        return;
    }
    showBusy();
    // The request may outlive the dialog. The weak reference neither keeps the view alive nor lets
    // the callback reach a destroyed one.
    WeakRef<SignupView> self(this);
    PlayfabHelper::getInstance()->RegisterUserPassword(signUpEmailField->getString(), password,
                                                       signUpLoginField->getString(), [self](int code) {
                                                           if (SignupView* view = self.get()) {
                                                               view->onRegistrationCallback(code);
                                                           }
                                                       });
}

bool SignupView::validateEmailAddress(const std::string& text) {
    std::optional<size_t> at;
    std::optional<size_t> dot;
    size_t p = 0;
    while (p < text.size()) {
        const auto first = static_cast<unsigned char>(text[p]);
        size_t n = sequenceLength(first);
        // A sequence cut short by the end of the text counts as one byte. Its lead byte is no
        // allowed symbol, so the address is still refused.
        if (text.size() - p < n) {
            n = 1;
        }
        // Handled before the symbol test because "@" is in neither symbol set. A second one ends
        // the check.
        if (first == '@') {
            if (at) {
                return false;
            }
            at = p;
            p += n;
            continue;
        }
        if (first == '.') {
            // Overwritten at each dot, so the last one is compared in the end; dots before the "@"
            // do no harm.
            dot = p;
        }
        const std::string_view symbols = at ? kDomainSymbols : kLocalSymbols;
        // Characters of more than one byte are refused whatever they are, in both parts.
        const bool allowed = n == 1 && (isLetterOrDigit(first) ||
                                        symbols.find(static_cast<char>(first)) != std::string_view::npos);
        if (!allowed) {
            // Only the offending character: the address itself is the player's own.
            engine::logInfo("Invalid Symbol detected: {}", text.substr(p, n));
            return false;
        }
        p += n;
    }
    return at && dot && *at < *dot;
}

// Expects the button already disabled. Each path that leaves the dialog up enables it again;
// success hides the dialog instead and leaves the button as it is.
void SignupView::restorePassword(const std::string& email, Button* button) {
    if (email.empty() || !validateEmailAddress(email)) {
        message("Enter valid Email address into email field first!");
        button->setEnabled(true);
        return;
    }
    WeakRef<SignupView> self(this);
    // Held apart from the view, since the button is used through its own pointer and must be
    // checked on its own when the answer comes.
    WeakRef<Button> recover(button);
    PlayfabHelper::getInstance()->SendRecoveryEmail(email, [self, recover](int code) {
        SignupView* view = self.get();
        if (!view || !view->isShown()) {
            return;
        }
        // Capturing by reference is fine only because the lambda is called within this callback
        // and never stored.
        const auto release = [&recover] {
            if (Button* button = recover.get()) {
                button->setEnabled(true);
            }
        };
        switch (code) {
        case 0:
            // Told before hiding, because message hands this dialog to the alert as the node to
            // show on.
            view->message("Instructions about password reset procedure was sent to you email address.");
            view->hide();
            break;
        case kAccountNotFound:
            view->message("Account not found.");
            release();
            break;
        case kNoContactEmail:
            view->message("No email address assigned.");
            release();
            break;
        default:
            // A failure of any other kind is told too, and the player may try again.
            view->message(kUnexpectedError);
            release();
            break;
        }
    });
}

// Handles the answer to signUp. The overlay goes first, even for a dialog no longer shown. Only
// code 0 stores the identity and closes; any other code leaves the dialog and its fields up for
// another try.
bool SignupView::onRegistrationCallback(int code) {
    hideBusy();
    if (!isShown()) {
        return true;
    }
    switch (code) {
    // The braces give the profile reference its own scope; without them the later case labels
    // would jump past its initialisation, which does not compile.
    case 0: {
        message("Succesfuly! Now you can use that data to login on other devices.");
        PlayerProfile& profile = *PlayerProfile::getInstance();
        profile.setUserName(signUpLoginField->getString());
        profile.setEmail(signUpEmailField->getString());
        profile.Save(true);
        profile.setAlreadySignin(true);
        hide();
        break;
    }
    case kInvalidParams:
    case kInvalidPassword:
        message("Invalid Password! It must be at least 6 characters long.");
        break;
    case kInvalidEmailAddress:
        message("Invalid Email Address!");
        break;
    case kEmailAddressNotAvailable:
        message("Given Email address in use already!");
        break;
    case kInvalidUsername:
        message("Invalid Username!");
        break;
    case kUsernameNotAvailable:
        message("Given Username is used already by someone!");
        break;
    default:
        message(kUnexpectedError);
        break;
    }
    return true;
}

void SignupView::OnLoginSuccess(bool) {
    hideBusy();
    if (!isShown()) {
        return;
    }
    hide();
    PlayerProfile::getInstance()->setAlreadySignin(true);
}

void SignupView::OnLoginFail(unsigned int code) {
    engine::logInfo("Error: {}", code);
    // Must be read before hideBusy, which clears the overlay and with it the only sign that this
    // dialog was waiting.
    const bool waited = busyOverlay != nullptr;
    hideBusy();
    if (!isShown()) {
        return;
    }
    switch (code) {
    case kAccountNotFound:
        message("User with given Email not found.");
        break;
    case kInvalidParams:
    case kInvalidEmailOrPassword:
        message("Invalid Email or Password.");
        break;
    default:
        // Only for the login this dialog asked for: another login's failure is not its to tell.
        if (waited) {
            message(kUnexpectedError);
        }
        break;
    }
}

void SignupView::showBusy() {
    busyOverlay = ActivityView::create();
    // If no overlay could be created the request still runs, but OnLoginFail then sees no wait and
    // keeps silent on unlisted codes.
    if (busyOverlay) {
        busyOverlay->show(this);
    }
}

// Does nothing without an overlay, so answer handlers may call it whether or not this dialog sent
// a request. Clearing the reference makes a second call harmless.
void SignupView::hideBusy() {
    if (busyOverlay) {
        busyOverlay->hide();
        busyOverlay = nullptr;
    }
}

void SignupView::message(const std::string& text) {
    // When no alert can be created the text is dropped, and the caller carries on as usual.
    if (Ref<MessageAlert> alert = MessageAlert::create(text, true, "", {}, "", {}, false, 0)) {
        alert->show(this, DialogZ);
    }
}
