#pragma once
// The desktop host's methods, found like a phone host finds them: by class path, method name and
// signature, at every call. A method can be taken away for a test, and a call whose arguments do
// not fit its signature is refused instead of reaching the method.

#include "platform/engine/Host.h"

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

namespace desktop {

// The arguments of a call, already checked against the method's signature.
class HostArgs {
public:
    explicit HostArgs(std::span<const engine::HostValue> values)
        : values(values) {}

    const std::string& text(size_t index) const { return std::get<std::string>(values[index]); }
    int32_t integer(size_t index) const { return std::get<int32_t>(values[index]); }
    const std::vector<std::string>& texts(size_t index) const {
        return std::get<std::vector<std::string>>(values[index]);
    }

private:
    std::span<const engine::HostValue> values;
};

using HostMethod = std::function<engine::HostValue(const HostArgs&)>;

// Whether the values fit the parameters of a signature such as "(Ljava/lang/String;I)V".
bool argumentsFit(std::string_view signature, std::span<const engine::HostValue> args);

class HostMethodTable {
public:
    // Signatures may write S for Ljava/lang/String;, as the host's own tables do.
    void add(std::string_view classPath, std::string_view method, std::string_view signature,
             HostMethod implementation);

    // The method, or null when it does not exist or was made missing.
    const HostMethod* find(std::string_view classPath, std::string_view method,
                           std::string_view signature) const;

    // Makes every signature of a method missing (or present again); an empty method name stands for
    // the whole class.
    void setMissing(std::string_view classPath, std::string_view method, bool missing);

    // Every method, as (class path, name, full signature), for tests that walk the whole table.
    std::vector<std::tuple<std::string, std::string, std::string>> entries() const;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, HostMethod, std::less<>> methods;
    std::set<std::pair<std::string, std::string>, std::less<>> missing;
};

} // namespace desktop
