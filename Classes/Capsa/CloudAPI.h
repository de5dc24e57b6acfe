#pragma once
// The online game's way to the cloud user service: one client for the process, started with the
// build's key pair, answering on the main thread.

#include "platform/cloud/UsersClient.h"

#include <functional>
#include <memory>
#include <string>

class CloudAPI {
public:
    // Where the service is, how answers reach the main thread, and where the player's backend
    // ticket is read; the start-up sets it.
    static void configure(std::string baseUrl, cloud::UsersClient::Post post,
                          std::function<std::string()> backendTicket = {});
    static void Initialize(const std::string& apiKey, const std::string& secretKey);
    // The client, or null before Initialize.
    static cloud::UsersClient* BuildUserService();
};
