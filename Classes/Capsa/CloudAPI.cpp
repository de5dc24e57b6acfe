#include "Classes/Capsa/CloudAPI.h"

namespace {
std::string serviceUrl;
cloud::UsersClient::Post mainThread;
std::unique_ptr<cloud::UsersClient> userService;
} // namespace

void CloudAPI::configure(std::string baseUrl, cloud::UsersClient::Post post) {
    serviceUrl = std::move(baseUrl);
    mainThread = std::move(post);
}

void CloudAPI::Initialize(const std::string& apiKey, const std::string& secretKey) {
    if (userService || !mainThread) {
        return;
    }
    cloud::UsersClientConfig config;
    config.baseUrl = serviceUrl;
    config.apiKey = apiKey;
    config.secretKey = secretKey;
    userService = std::make_unique<cloud::UsersClient>(config, mainThread);
}

cloud::UsersClient* CloudAPI::BuildUserService() {
    return userService.get();
}
