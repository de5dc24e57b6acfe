#pragma once
// The native entry points through which the host answers: a purchase, a rewarded video, a share,
// the social network's results and the push token. The Java entry points and the desktop host
// both call these plain functions, from any thread, during or after the host call they answer.
//
// Each answer is handed to the poster (the game sets it to the main thread's queue), so that the
// bridges see the answers on one thread, in the order in which they arrived. There the handler
// that a bridge installed runs; an answer without a handler is logged and dropped.
//
// The answers that pay (a completed purchase, a rewarded video, a share) go to the keeper instead,
// when the game has installed one: it writes each down before the host's call returns, and pays
// it through payAnswer once the game can, also after a relaunch.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hostbridge {

using StringList = std::vector<std::string>;

struct AnswerHandlers {
    // AndroidManager.jniOnComplete and jniOnCancel: the store's purchase flow ended.
    std::function<void(std::string productId)> purchaseComplete;
    std::function<void()> purchaseCancel;
    // AndroidManager.giveVideoReward: a rewarded video was watched; the amount is decimal text.
    std::function<void(std::string amount)> videoReward;
    // The activity's own videoReward, which the game only logs.
    std::function<void(std::string amount)> activityVideoReward;
    // The activity's shareFbReward: a social share was completed.
    std::function<void()> shareFbReward;
    // FacebookManager answers. The request id comes first in scalar answers, last in array ones.
    std::function<void(int32_t id, bool ok)> facebookBoolean;
    std::function<void(int32_t id, std::string value)> facebookString;
    std::function<void(int32_t id, std::string first, std::string second)> facebookTwoStrings;
    std::function<void(bool ok, StringList recipientIds, int32_t id)> facebookRequestRecipients;
    std::function<void(bool ok, StringList userIds, StringList names, int32_t id)> facebookFriends;
    std::function<void(bool ok, StringList userIds, StringList names, int32_t id)> facebookFriendsDetails;
    std::function<void(StringList requestKeys, StringList userIds, StringList extras, StringList matchKeys)>
        facebookRequests;
    // The push-notification token of the device.
    std::function<void(std::string token)> pushToken;
};

// An answer that pays, as the keeper writes it down.
enum class PaidAnswerKind { Purchase, VideoReward, ShareReward };
struct PaidAnswer {
    PaidAnswerKind kind = PaidAnswerKind::Purchase;
    // The product id, or the video's amount as the host's decimal text; empty for a share.
    std::string value;
    bool operator==(const PaidAnswer&) const = default;
};

// Changes the installed handlers under the table's lock; each bridge fills in its own.
void editAnswerHandlers(const std::function<void(AnswerHandlers&)>& edit);

// Replaces what hands an answer over to the thread that runs it; an empty function runs each
// answer at once on the thread that delivered it.
void setAnswerPoster(std::function<void(std::function<void()>)> poster);

// Replaces the keeper of the answers that pay. It runs on the host's thread, during the entry
// point, and has written the answer down when it returns. An empty keeper hands these answers to
// the poster, as the others.
void setPaidAnswerKeeper(std::function<void(PaidAnswer)> keeper);

// Runs the handler of an answer that pays on the calling thread; false (logged) when none is
// installed, and then nothing was paid.
bool payAnswer(const PaidAnswer& answer);

void onPurchaseComplete(std::string productId);
void onPurchaseCancel();
void onVideoReward(std::string amount);
void onActivityVideoReward(std::string amount);
void onShareFbReward();
void onFacebookBoolean(int32_t id, bool ok);
void onFacebookString(int32_t id, std::string value);
void onFacebookTwoStrings(int32_t id, std::string first, std::string second);
void onFacebookRequestRecipients(bool ok, StringList recipientIds, int32_t id);
void onFacebookFriends(bool ok, StringList userIds, StringList names, int32_t id);
void onFacebookFriendsDetails(bool ok, StringList userIds, StringList names, int32_t id);
void onFacebookRequests(StringList requestKeys, StringList userIds, StringList extras, StringList matchKeys);
void onPushToken(std::string token);

} // namespace hostbridge
