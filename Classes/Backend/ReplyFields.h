#pragma once
// Readers of backend answers that tolerate missing members and wrong kinds.

#include "Classes/Backend/PlayfabHelper.h"

#include "platform/engine/Log.h"

#include <rapidjson/document.h>

#include <string>

namespace reply_fields {

// The member, or null when the value is no object or lacks it.
inline const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

inline std::string text(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                      : std::string();
}

inline uint32_t unsignedNumber(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    return value && value->IsUint() ? value->GetUint() : 0;
}

// A user-data map {key: {"Value": text}}.
inline PlayfabHelper::UserData userData(const rapidjson::Value* records) {
    PlayfabHelper::UserData data;
    if (records && records->IsObject()) {
        for (const auto& record : records->GetObject()) {
            if (const rapidjson::Value* value = member(record.value, "Value"); value && value->IsString()) {
                data[record.name.GetString()] = std::string(value->GetString(), value->GetStringLength());
            }
        }
    }
    return data;
}

// The only trace a cloud script's answer leaves.
inline void logScriptResult(const cloud::BackendReply& reply) {
    engine::logGame("{}", reply.error == 0 ? "Result!" : "Error!");
}

} // namespace reply_fields
