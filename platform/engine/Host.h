#pragma once
// Calls from the game into the host, by class path, method name and signature, as a phone host
// takes them. The desktop host and the Java host each implement Host; the game reaches whichever
// is installed through callStatic. A method the host does not have is a valid answer: nullopt.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The value kinds that cross to and from the host: void, Z, I, J, F, Ljava/lang/String; and
// [Ljava/lang/String;.
using HostValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, std::vector<std::string>>;

class Host {
public:
    virtual ~Host() = default;
    // Runs a static method of the host; nullopt when the class or method is missing.
    virtual std::optional<HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const HostValue> args) = 0;
};

// Installs the host that later calls reach (null removes it); returns the previous one.
std::shared_ptr<Host> installHost(std::shared_ptr<Host> host);
std::shared_ptr<Host> currentHost();

// Calls the installed host; nullopt without a host or when the method is missing.
std::optional<HostValue> callStatic(std::string_view classPath, std::string_view method,
                                    std::string_view signature, std::span<const HostValue> args = {});

// Convenience readers of a result: the value when it has that kind, else the fallback.
int32_t hostInt(const std::optional<HostValue>& value, int32_t fallback);
bool hostBool(const std::optional<HostValue>& value, bool fallback);
std::string hostString(const std::optional<HostValue>& value);

} // namespace engine
