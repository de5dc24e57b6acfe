/*
 * Registers the shell's builder for the Capsa theme scene, which takes no argument from the string
 * passed in.
 */
#include "Classes/App/AppWiring.h"
#include "Classes/Capsa/CapsaThemeScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/ShellServices.h"

namespace app {

void wireCapsaScreens() {
    shellServices().sceneBuilders[LoadingSplash::CapsaCities] = [](const std::string&) {
        return CapsaThemeScene::createScene();
    };
}

} // namespace app
