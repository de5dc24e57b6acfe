/*
 * Connects the Capsa game to the rest of the app at start-up. It gives CloudAPI its base address,
 * main-loop posting and session ticket, hands the lobby the online keys, and fills in the
 * handler's hooks and the shell's lobby builder, so the Capsa code receives these as values and
 * callbacks.
 */
#include "Classes/App/AppWiring.h"
#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Capsa/CapsaLobbyScene.h"
#include "Classes/Capsa/CloudAPI.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/ProcessLayer.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/Stage.h"

namespace app {

void wireCapsa(const hostbridge::Settings& settings, const std::string& address) {
    const std::string base = servicesUrl(address);
    // The ticket is passed as a function and so looked up when asked for; a string taken here
    // would stay as it was at wiring time, whatever login followed.
    CloudAPI::configure(
        base, [](std::function<void()> work) { engine::Stage::shared().post(std::move(work)); },
        [] { return PlayfabHelper::getInstance()->sessionTicket(); });

    GameHandler::OnlineServices services;
    services.realtimeApiKey = settings.realtimeApiKey;
    services.realtimeSecretKey = settings.realtimeSecretKey;
    services.userServiceApiKey = settings.userServiceApiKey;
    services.userServiceSecretKey = settings.userServiceSecretKey;
    services.realtime.lookupEndpoint = base + "/lookup";
    CapsaLobbyScene::setOnlineServices(services, settings.onlineAccountPassword);

    auto* handler = GameHandler::getInstance();
    handler->setUserServiceStart([](const std::string& apiKey, const std::string& secretKey) {
        CloudAPI::Initialize(apiKey, secretKey);
    });
    handler->setProcessLayerSeam({[]() -> engine::Ref<engine::Node> { return ProcessLayer::create(); },
                                  [](engine::Node& overlay, const std::string& title) {
                                      // The overlay comes back as a plain node, so a node of
                                      // another type fails the cast and its title is dropped.
                                      if (auto* layer = dynamic_cast<ProcessLayer*>(&overlay)) {
                                          layer->setTitle(title);
                                      }
                                  }});
    shellServices().sceneBuilders[LoadingSplash::CapsaLobby] = [](const std::string&) {
        return CapsaLobbyScene::createScene();
    };
}

} // namespace app
