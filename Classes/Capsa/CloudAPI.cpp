/*
 * Keeps the service settings in process-wide variables until Initialize builds the single client
 * from them, so configure has to run first.
 */
#include "Classes/Capsa/CloudAPI.h"

namespace {
std::string serviceUrl;
cloud::UsersClient::Post mainThread;
std::function<std::string()> playerTicket;
std::unique_ptr<cloud::UsersClient> userService;
} // namespace

void CloudAPI::configure(std::string baseUrl, cloud::UsersClient::Post post,
                         std::function<std::string()> backendTicket) {
    serviceUrl = std::move(baseUrl);
    mainThread = std::move(post);
    playerTicket = std::move(backendTicket);
}

void CloudAPI::Initialize(const std::string& apiKey, const std::string& secretKey) {
    // Without a way to post to the main thread no client is made, and a repeated call keeps the
    // first client.
    if (userService || !mainThread) {
        return;
    }
    cloud::UsersClientConfig config;
    config.baseUrl = serviceUrl;
    config.apiKey = apiKey;
    config.secretKey = secretKey;
    config.backendTicket = playerTicket;
    userService = std::make_unique<cloud::UsersClient>(config, mainThread);
}

cloud::UsersClient* CloudAPI::BuildUserService() {
    // Ownership stays here; callers only borrow the pointer.
    return userService.get();
}
