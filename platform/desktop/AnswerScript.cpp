/*
 * Keeps a locked list of answers fixed in advance and consults it before a request's panel is
 * shown. offerStandIn() asks take() for an entry: if there is one, the matching callback runs at
 * once, otherwise the request is pushed to the StandIn to wait.
 */
#include "platform/desktop/AnswerScript.h"

#include "platform/engine/Log.h"

#include <algorithm>

namespace desktop {
namespace {

std::string_view kindName(StandInKind kind) {
    switch (kind) {
    case StandInKind::Purchase:
        return "purchase";
    case StandInKind::Video:
        return "rewarded video";
    case StandInKind::Advert:
        return "advert";
    case StandInKind::Share:
        return "share";
    case StandInKind::SocialLogin:
        return "social login";
    case StandInKind::Invitation:
        return "invitation";
    case StandInKind::Notice:
        return "notice";
    }
    return "request";
}

} // namespace

void AnswerScript::script(std::string method, ScriptedAnswer answer) {
    std::lock_guard lock(mutex);
    entries.push_back({std::move(method), answer});
}

std::optional<ScriptedAnswer> AnswerScript::take(std::string_view method) {
    std::lock_guard lock(mutex);
    // The oldest matching entry wins, even over a later exact one: with an unnamed Cancel before a
    // "buy" Fail, a "buy" request gets Cancel. It is then erased, so it answers once.
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.method.empty() || e.method == method; });
    if (found == entries.end()) {
        return std::nullopt;
    }
    ScriptedAnswer answer = found->answer;
    entries.erase(found);
    return answer;
}

void AnswerScript::clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

void offerStandIn(StandIn& standIn, AnswerScript& script, std::string_view method, StandInRequest request,
                  const std::function<void()>& onFail) {
    if (auto scripted = script.take(method)) {
        const auto& reply = *scripted == ScriptedAnswer::Fail && onFail ? onFail : request.onCancel;
        if (reply) {
            // Runs inside the call, but after take() has released the mutex, so the callback may
            // itself add to the script.
            reply();
        }
        return;
    }
    engine::logDebugTag("DesktopHost", "stand-in {} waits for an answer", kindName(request.kind));
    standIn.push(std::move(request));
}

} // namespace desktop
