// The native methods through which the host classes answer: the social network's results, the
// store's purchase outcome and the rewards of videos and shares. Each copies its Java arguments
// into the game's own values while they are valid, during this call, and hands them to the
// answer functions that the desktop host calls too; those pass them on to the game's thread.
// Any host thread may call them.

#include "hostbridge/HostAnswers.h"
#include "hostbridge/HostClasses.h"
#include "platform/jni/EntryPointNames.h"
#include "platform/jni/JavaText.h"

#include <jni.h>

// These checks run at compile time, so a class path that changes without its exported names stops
// the build rather than leaving Java with a native method it cannot link. This one holds only for
// the path com/loomfeather/tools/FacebookManager: each "/" has to meet a "_" and every other
// character itself. The method part of the names below is not covered.
static_assert(jni::mangledAs(hostbridge::kFacebookManagerClass, "com_loomfeather_tools_FacebookManager"));
static_assert(jni::mangledAs(hostbridge::kAndroidManagerClass, "com_app_manager_AndroidManager"));
static_assert(jni::mangledAs(hostbridge::kActivityClass,
                             "com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity"));

namespace {
// jboolean is an eight-bit integer, so the comparison takes every nonzero value as true.
bool flag(jboolean value) {
    return value != JNI_FALSE;
}
} // namespace

extern "C" {

// Both values are primitives, so nothing has to be copied out of Java and the environment stays
// unused. The id is handed on as it came, without a check.
JNIEXPORT void JNICALL Java_com_loomfeather_tools_FacebookManager_executeBooleanCallback(JNIEnv*, jclass,
                                                                                         jint id,
                                                                                         jboolean ok) {
    hostbridge::onFacebookBoolean(id, flag(ok));
}

// A null value becomes the empty text here, so the receiver cannot tell the two apart.
JNIEXPORT void JNICALL Java_com_loomfeather_tools_FacebookManager_executeStringCallback(JNIEnv* env, jclass,
                                                                                        jint id,
                                                                                        jstring value) {
    hostbridge::onFacebookString(id, jni::fromJava(env, value));
}

JNIEXPORT void JNICALL Java_com_loomfeather_tools_FacebookManager_executeTwoStringsCallback(JNIEnv* env,
                                                                                            jclass, jint id,
                                                                                            jstring first,
                                                                                            jstring second) {
    hostbridge::onFacebookTwoStrings(id, jni::fromJava(env, first), jni::fromJava(env, second));
}

// The id comes last here, while the callbacks above take it first. The order has to follow the
// Java declaration: the short exported name carries no parameter types, so a mismatch would still
// link and read the wrong arguments.
JNIEXPORT void JNICALL Java_com_loomfeather_tools_FacebookManager_executeRequestRecipients(
    JNIEnv* env, jclass, jboolean ok, jobjectArray recipientIds, jint id) {
    hostbridge::onFacebookRequestRecipients(flag(ok), jni::fromJava(env, recipientIds), id);
}

// The two arrays are converted separately and their lengths are not compared, so a null array
// gives an empty list beside a full one.
JNIEXPORT void JNICALL Java_com_loomfeather_tools_FacebookManager_executeGetFriendsCallback(
    JNIEnv* env, jclass, jboolean ok, jobjectArray userIds, jobjectArray names, jint id) {
    hostbridge::onFacebookFriends(flag(ok), jni::fromJava(env, userIds), jni::fromJava(env, names), id);
}

// The parameters are those of executeGetFriendsCallback; only the answer function called tells the
// two results apart.
JNIEXPORT void JNICALL Java_com_loomfeather_tools_FacebookManager_executeGetFriendsDetailsCallback(
    JNIEnv* env, jclass, jboolean ok, jobjectArray userIds, jobjectArray names, jint id) {
    hostbridge::onFacebookFriendsDetails(flag(ok), jni::fromJava(env, userIds), jni::fromJava(env, names),
                                         id);
}

// This answer has neither an id nor a success flag: the four lists are all that is passed on. As
// above, their lengths are not compared.
JNIEXPORT void JNICALL Java_com_loomfeather_tools_FacebookManager_executeGetRequestsCallback(
    JNIEnv* env, jclass, jobjectArray requestKeys, jobjectArray userIds, jobjectArray extras,
    jobjectArray matchKeys) {
    hostbridge::onFacebookRequests(jni::fromJava(env, requestKeys), jni::fromJava(env, userIds),
                                   jni::fromJava(env, extras), jni::fromJava(env, matchKeys));
}

JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_jniOnComplete(JNIEnv* env, jclass,
                                                                         jstring productId) {
    hostbridge::onPurchaseComplete(jni::fromJava(env, productId));
}

// No product id comes with a cancel, so this call alone does not say which purchase ended.
JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_jniOnCancel(JNIEnv*, jclass) {
    hostbridge::onPurchaseCancel();
}

// The amount crosses as text and is not parsed here; a null or a text that is no number goes on to
// the answer function as text.
JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_giveVideoReward(JNIEnv* env, jclass,
                                                                           jstring amount) {
    hostbridge::onVideoReward(jni::fromJava(env, amount));
}

// This takes the same kind of amount as giveVideoReward but has its own answer function, which
// keeps the two sources distinct.
JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_videoReward(
    JNIEnv* env, jclass, jstring amount) {
    hostbridge::onActivityVideoReward(jni::fromJava(env, amount));
}

JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_shareFbReward(JNIEnv*,
                                                                                                   jclass) {
    hostbridge::onShareFbReward();
}

JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onPushToken(
    JNIEnv* env, jclass, jstring token) {
    hostbridge::onPushToken(jni::fromJava(env, token));
}

} // extern "C"
