#include "Classes/App/AppWiring.h"
#include "Classes/Capsa/CapsaLobbyScene.h"
#include "Classes/Capsa/CloudAPI.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/ProcessLayer.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/Stage.h"
#include "server/main/LocalServices.h"

namespace app {

void wireCapsa(const desktop::GameOptions& options, const std::string& address) {
    const std::string base = "http://" + address + ":" + std::to_string(server::LocalServices::httpPort);
    CloudAPI::configure(base,
                        [](std::function<void()> work) { engine::Stage::shared().post(std::move(work)); });

    GameHandler::OnlineServices services;
    services.realtimeApiKey = options.settings.realtimeApiKey;
    services.realtimeSecretKey = options.settings.realtimeSecretKey;
    services.userServiceApiKey = options.settings.userServiceApiKey;
    services.userServiceSecretKey = options.settings.userServiceSecretKey;
    services.realtime.lookupEndpoint = base + "/lookup";
    CapsaLobbyScene::setOnlineServices(services, options.settings.onlineAccountPassword);

    auto* handler = GameHandler::getInstance();
    handler->setUserServiceStart([](const std::string& apiKey, const std::string& secretKey) {
        CloudAPI::Initialize(apiKey, secretKey);
    });
    handler->setProcessLayerSeam({[]() -> engine::Ref<engine::Node> { return ProcessLayer::create(); },
                                  [](engine::Node& overlay, const std::string& title) {
                                      if (auto* layer = dynamic_cast<ProcessLayer*>(&overlay)) {
                                          layer->setTitle(title);
                                      }
                                  }});
    shellServices().sceneBuilders[LoadingSplash::CapsaLobby] = [](const std::string&) {
        return CapsaLobbyScene::createScene();
    };
}

} // namespace app
