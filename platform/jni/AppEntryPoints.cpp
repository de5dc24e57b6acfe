// The library's load hook and the activity's life-cycle and touch calls. The load hook keeps the
// virtual machine in the host that the game's calls reach; the other calls run what the
// application registered (AppLifecycle.h).

#include "platform/engine/Host.h"
#include "platform/engine/Log.h"
#include "platform/jni/AppLifecycle.h"
#include "platform/jni/JavaText.h"
#include "platform/jni/JniHost.h"

#include <jni.h>

#include <memory>

namespace {

constexpr const char* kTag = "main";

// Keeps a missing entry harmless: the call is logged at debug level under its name and the host
// carries on.
void unregistered(const char* call) {
    engine::logDebugTag(kTag, "{}: the application has not registered it", call);
}

// Shared by the four touch calls; the name passed in serves only the log. Coordinates go through
// unchanged, in surface pixels, whereas TouchDispatcher::dispatch takes world points, so a handler
// that feeds it must convert them first.
void touch(const char* call, engine::TouchPhase phase, jfloat x, jfloat y) {
    // The handler is a copy, and the table's lock is released before it runs, so it can call
    // setAppLifecycle without a deadlock.
    if (auto handler = jni::appLifecycle().touch) {
        handler(phase, x, y);
    } else {
        unregistered(call);
    }
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::logDebugTag(kTag, "native library loaded");
    // Installed before the load hook runs, so that the hook can already reach the host.
    engine::installHost(std::make_shared<jni::JniHost>(vm));
    // A missing load hook passes without a log line, unlike the other entries.
    if (auto load = jni::appLifecycle().load) {
        load();
    }
    // Tells the virtual machine which JNI version the library needs; it refuses to load a library
    // that asks for one it does not support.
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    // Takes the host, which was built on this virtual machine, out of use before the library goes.
    engine::installHost(nullptr);
}

// True when the game runs, so that the host can close an activity whose game cannot start.
JNIEXPORT jboolean JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onLaunch(
    JNIEnv* env, jclass, jint width, jint height, jstring writablePath, jstring resourcePath) {
    auto launch = jni::appLifecycle().launch;
    if (!launch) {
        unregistered("onLaunch");
        return JNI_FALSE;
    }
    // The braces fill LaunchRequest by position. Both paths are strings, so swapping them would
    // still compile. They are converted here, while env and the Java references are valid for this
    // call.
    return launch({width, height, jni::fromJava(env, writablePath), jni::fromJava(env, resourcePath)})
               ? JNI_TRUE
               : JNI_FALSE;
}

// The virtual machine finds these functions by name, built from package, class and method.
// Renaming any of them on the Java side without renaming the function here makes the call fail
// with UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onBackground(JNIEnv*,
                                                                                                  jclass) {
    if (auto background = jni::appLifecycle().background) {
        background();
    } else {
        unregistered("onBackground");
    }
}

JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onForeground(JNIEnv*,
                                                                                                  jclass) {
    if (auto foreground = jni::appLifecycle().foreground) {
        foreground();
    } else {
        unregistered("onForeground");
    }
}

JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onFrame(JNIEnv*, jclass,
                                                                                             jfloat seconds) {
    // Looked up anew on each frame, so an entry registered in the meantime takes effect from the
    // next one.
    if (auto frame = jni::appLifecycle().frame) {
        frame(seconds);
    } else {
        unregistered("onFrame");
    }
}

JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onTouchBegan(JNIEnv*,
                                                                                                  jclass,
                                                                                                  jfloat x,
                                                                                                  jfloat y) {
    touch("onTouchBegan", engine::TouchPhase::Began, x, y);
}

JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onTouchMoved(JNIEnv*,
                                                                                                  jclass,
                                                                                                  jfloat x,
                                                                                                  jfloat y) {
    touch("onTouchMoved", engine::TouchPhase::Moved, x, y);
}

JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onTouchEnded(JNIEnv*,
                                                                                                  jclass,
                                                                                                  jfloat x,
                                                                                                  jfloat y) {
    touch("onTouchEnded", engine::TouchPhase::Ended, x, y);
}

JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onTouchCancelled(
    JNIEnv*, jclass, jfloat x, jfloat y) {
    // Kept apart from Ended so that the phase reaches the handler: in the dispatcher a cancel
    // calls a widget's touchCancelled, not its touchEnded.
    touch("onTouchCancelled", engine::TouchPhase::Cancelled, x, y);
}

} // extern "C"
