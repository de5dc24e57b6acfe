#pragma once
// What a cell of the invite list asks of its list: to invite the user it stands for.

#include <string>

class CapsaInviteListener {
public:
    virtual ~CapsaInviteListener() = default;
    // The online user name, whole, as the lobby listed it.
    virtual void inviteUser(const std::string& /*name*/) {}
};
