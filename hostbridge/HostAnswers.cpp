/*
 * Carries the host's answers from whichever thread delivers them to the handlers the bridges
 * installed. Ordinary answers go through deliver to the poster, and the handler is looked up only
 * when the posted work runs. Answers that pay go through keepOrDeliver to the keeper, or to the
 * poster and payAnswer when there is no keeper. One mutex guards the handlers, the poster and the
 * keeper; each is copied out under the lock and called after its release.
 */
#include "hostbridge/HostAnswers.h"

#include "platform/engine/Log.h"

#include <mutex>
#include <utility>

namespace hostbridge {
namespace {

std::mutex tableMutex;
AnswerHandlers handlers;
std::function<void(std::function<void()>)> poster;
std::function<void(PaidAnswer)> keeper;

// Runs the work through the poster, or at once on the calling thread when none is set. The lock
// ends before either call, because the work itself locks tableMutex in installed(), and std::mutex
// can't be locked twice by one thread.
void post(std::function<void()> work) {
    std::function<void(std::function<void()>)> handOver;
    {
        std::lock_guard lock(tableMutex);
        handOver = poster;
    }
    if (handOver) {
        handOver(std::move(work));
    } else {
        work();
    }
}

// The handler installed at this moment, copied out of the table so that it may itself edit the
// table.
template <typename Handler> Handler installed(Handler AnswerHandlers::*member) {
    std::lock_guard lock(tableMutex);
    return handlers.*member;
}

void logDropped(const char* name) {
    // Only the entry point's name: the arguments may hold a player's name or e-mail.
    engine::logDebugTag("HostAnswers", "{} has no handler; the answer is dropped", name);
}

// Hands the answer over, then runs the handler installed at that moment.
template <typename Handler, typename... Args>
void deliver(const char* name, Handler AnswerHandlers::*member, Args... args) {
    // The lambda owns its arguments, since it may run after the entry point has returned. It holds
    // the member pointer rather than the handler, so a handler installed between arrival and
    // execution still gets the answer. It is mutable so that the arguments can be moved out, which
    // makes it good for one run only.
    post([name, member, ... args = std::move(args)]() mutable {
        Handler handler = installed(member);
        if (!handler) {
            logDropped(name);
            return;
        }
        handler(std::move(args)...);
    });
}

// The keeper runs directly on the host's thread, not through the poster, so its work is finished
// before the entry point returns.
void keepOrDeliver(PaidAnswer answer) {
    std::function<void(PaidAnswer)> keep;
    {
        std::lock_guard lock(tableMutex);
        keep = keeper;
    }
    if (keep) {
        keep(std::move(answer));
    } else {
        // The result of payAnswer is ignored here: without a handler the answer is logged and
        // gone.
        post([answer = std::move(answer)] { payAnswer(answer); });
    }
}

} // namespace

// The edit runs with tableMutex held, so it must not call the setters, payAnswer or an entry
// point, which lock it again.
void editAnswerHandlers(const std::function<void(AnswerHandlers&)>& edit) {
    std::lock_guard lock(tableMutex);
    edit(handlers);
}

// An answer already being handed over may hold a copy of the old poster and still use it after
// this returns.
void setAnswerPoster(std::function<void(std::function<void()>)> newPoster) {
    std::lock_guard lock(tableMutex);
    poster = std::move(newPoster);
}

void setPaidAnswerKeeper(std::function<void(PaidAnswer)> newKeeper) {
    std::lock_guard lock(tableMutex);
    keeper = std::move(newKeeper);
}

bool payAnswer(const PaidAnswer& answer) {
    // Arguments are passed as const, so the handler gets a copy of the value and the caller's
    // answer stays intact, for instance for another try after false.
    const auto run = [](const char* name, const auto& handler, const auto&... args) {
        if (!handler) {
            logDropped(name);
            return false;
        }
        handler(args...);
        return true;
    };
    switch (answer.kind) {
    case PaidAnswerKind::Purchase:
        return run("onPurchaseComplete", installed(&AnswerHandlers::purchaseComplete), answer.value);
    case PaidAnswerKind::VideoReward:
        return run("onVideoReward", installed(&AnswerHandlers::videoReward), answer.value);
    case PaidAnswerKind::ShareReward:
        return run("onShareFbReward", installed(&AnswerHandlers::shareFbReward));
    }
    // Reached only if kind holds a value outside the three enumerators; nothing is paid.
    return false;
}

void onPurchaseComplete(std::string productId) {
    keepOrDeliver({PaidAnswerKind::Purchase, std::move(productId)});
}

void onPurchaseCancel() {
    deliver("onPurchaseCancel", &AnswerHandlers::purchaseCancel);
}

void onVideoReward(std::string amount) {
    keepOrDeliver({PaidAnswerKind::VideoReward, std::move(amount)});
}

// Unlike onVideoReward, this one goes through the poster and never reaches the keeper.
void onActivityVideoReward(std::string amount) {
    deliver("onActivityVideoReward", &AnswerHandlers::activityVideoReward, std::move(amount));
}

void onShareFbReward() {
    keepOrDeliver({PaidAnswerKind::ShareReward, {}});
}

void onFacebookBoolean(int32_t id, bool ok) {
    deliver("onFacebookBoolean", &AnswerHandlers::facebookBoolean, id, ok);
}

void onFacebookString(int32_t id, std::string value) {
    deliver("onFacebookString", &AnswerHandlers::facebookString, id, std::move(value));
}

void onFacebookTwoStrings(int32_t id, std::string first, std::string second) {
    deliver("onFacebookTwoStrings", &AnswerHandlers::facebookTwoStrings, id, std::move(first),
            std::move(second));
}

// The arguments must follow the handler's own parameter order, so the id comes last here but first
// in onFacebookString.
void onFacebookRequestRecipients(bool ok, StringList recipientIds, int32_t id) {
    deliver("onFacebookRequestRecipients", &AnswerHandlers::facebookRequestRecipients, ok,
            std::move(recipientIds), id);
}

void onFacebookFriends(bool ok, StringList userIds, StringList names, int32_t id) {
    deliver("onFacebookFriends", &AnswerHandlers::facebookFriends, ok, std::move(userIds), std::move(names),
            id);
}

void onFacebookFriendsDetails(bool ok, StringList userIds, StringList names, int32_t id) {
    deliver("onFacebookFriendsDetails", &AnswerHandlers::facebookFriendsDetails, ok, std::move(userIds),
            std::move(names), id);
}

void onFacebookRequests(StringList requestKeys, StringList userIds, StringList extras, StringList matchKeys) {
    deliver("onFacebookRequests", &AnswerHandlers::facebookRequests, std::move(requestKeys),
            std::move(userIds), std::move(extras), std::move(matchKeys));
}

void onPushToken(std::string token) {
    deliver("onPushToken", &AnswerHandlers::pushToken, std::move(token));
}

} // namespace hostbridge
