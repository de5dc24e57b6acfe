#pragma once
// A user registered with the user service of a running server, as the lobby registers one, for
// tests whose raw room clients log in under his name.

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace testing_support {

// The answer to CreateUser of that name at the server's address, sent with that backend ticket
// when one is given: its status and the room login key it hands out, empty when none.
struct Registration {
    int status = 0;
    std::string roomKey;
};

inline Registration registerUser(const std::string& address, const std::string& name,
                                 const std::string& backendTicket = {}) {
    httplib::Client http(address, 12347);
    rapidjson::Document body(rapidjson::kObjectType);
    for (const char* field : {"userName", "email"}) {
        body.AddMember(rapidjson::StringRef(field), rapidjson::Value(name.c_str(), body.GetAllocator()),
                       body.GetAllocator());
    }
    body.AddMember("password", "123456", body.GetAllocator());
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    body.Accept(out);
    Registration registration;
    httplib::Headers headers;
    if (!backendTicket.empty()) {
        headers.emplace("X-Backend-Ticket", backendTicket);
    }
    if (const auto reply = http.Post("/users/CreateUser", headers, text.GetString(), "application/json")) {
        registration.status = reply->status;
        rapidjson::Document answer;
        answer.Parse(reply->body.c_str());
        if (answer.IsObject() && answer.HasMember("roomKey") && answer["roomKey"].IsString()) {
            registration.roomKey = answer["roomKey"].GetString();
        }
    }
    return registration;
}

} // namespace testing_support
