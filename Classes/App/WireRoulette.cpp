#include "Classes/App/AppWiring.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Wheels/WheelBonus.h"

namespace app {

void wireRoulette() {
    ShellServices& shell = shellServices();
    shell.showDailyWheel = [](engine::Node* node) {
        if (engine::Ref<WheelBonus> wheel = WheelBonus::create()) {
            wheel->show(node);
        }
    };
}

} // namespace app
