/*
 * Turns the touch events of a button into sound, tint and at most one call of the given action,
 * made on release.
 */
#include "Classes/Shell/ButtonHandling.h"

#include "Classes/Shell/AudioManager.h"

void handleButtonTouch(engine::Button* button, engine::ButtonEvent event,
                       const std::function<void(engine::Button*)>& action) {
    switch (event) {
    case engine::ButtonEvent::Began:
        AudioManager::getInstance()->PlaySoundEffect(kTapSound, false);
        button->setColor(kPressedTint);
        break;
    case engine::ButtonEvent::Ended:
        // The tint is reset before the action runs, so the button is not touched again after an
        // action that may remove it.
        button->setColor(engine::Color3B::White);
        // Calling an empty std::function would throw, so a button without an action just changes
        // tint.
        if (action) {
            action(button);
        }
        break;
    case engine::ButtonEvent::Cancelled:
        button->setColor(engine::Color3B::White);
        break;
    case engine::ButtonEvent::Moved:
        break;
    }
}
