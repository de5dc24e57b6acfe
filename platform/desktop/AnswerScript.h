#pragma once
// Answers that a test fixes in advance: the next request of a method is cancelled or fails at
// once, without a panel. Cancel answers as the panel's cancel button would; Fail answers as a
// failed request does. Where the host has only one way to say no (a purchase, a login, an
// invitation) the two are the same; requests without a panel (a name, a picture, the friends)
// answer their failure form for either.

#include "platform/desktop/StandIn.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

enum class ScriptedAnswer { Cancel, Fail };

class AnswerScript {
public:
    // Fixes the answer of the next request of that method (an empty name: of any request).
    void script(std::string method, ScriptedAnswer answer);
    // The first scripted answer that applies to a request of this method, taken off the script.
    std::optional<ScriptedAnswer> take(std::string_view method);
    void clear();

private:
    struct Entry {
        std::string method;
        ScriptedAnswer answer;
    };
    std::mutex mutex;
    std::deque<Entry> entries;
};

// Shows the request's panel, or when the script says so answers at once: onFail for a failure,
// else the request's cancel answer. An empty onFail falls back to the cancel answer.
void offerStandIn(StandIn& standIn, AnswerScript& script, std::string_view method, StandInRequest request,
                  const std::function<void()>& onFail = {});

} // namespace desktop
