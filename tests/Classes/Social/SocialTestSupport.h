#pragma once
// What the social folder's tests share: the shell's fixture with a host that plays the social
// network's class (it records the calls and answers nothing by itself: the test answers through
// the entry points) and a writable directory for the pictures.

#include "tests/Classes/Shell/ShellTestSupport.h"

#include <set>
#include <string>
#include <vector>

namespace socialtest {

class SocialHost : public shelltest::ClockHost {
public:
    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const engine::HostValue> args) override;

    // "method(first int argument)" of every call that reached the host, in order.
    std::vector<std::string> calls;
    std::set<std::string, std::less<>> missing;
    bool loggedIn = false;
    bool online = true;
    std::string userId = "42";
};

class SocialTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    SocialHost& social() { return *socialHost; }
    // The calls of one method.
    size_t callsOf(const std::string& method) const;

    std::shared_ptr<SocialHost> socialHost = std::make_shared<SocialHost>();
};

} // namespace socialtest
