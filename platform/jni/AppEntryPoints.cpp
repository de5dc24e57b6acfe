// The library's load hook and the activity's life-cycle calls. The load hook keeps the virtual
// machine in the host that the game's calls reach; the life-cycle calls run what the
// application registered (AppLifecycle.h).

#include "platform/engine/Host.h"
#include "platform/engine/Log.h"
#include "platform/jni/AppLifecycle.h"
#include "platform/jni/JniHost.h"

#include <jni.h>

#include <memory>

namespace {

constexpr const char* kTag = "main";

void unregistered(const char* call) {
    engine::logDebugTag(kTag, "{}: the application has not registered it", call);
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::logDebugTag(kTag, "native library loaded");
    engine::installHost(std::make_shared<jni::JniHost>(vm));
    if (auto load = jni::appLifecycle().load) {
        load();
    }
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    engine::installHost(nullptr);
}

JNIEXPORT void JNICALL Java_com_wrenhaze_games_brassmarigol_emberhall_CasinoActivity_onLaunch(JNIEnv*, jclass,
                                                                                              jint width,
                                                                                              jint height) {
    if (auto launch = jni::appLifecycle().launch) {
        launch(width, height);
    } else {
        unregistered("onLaunch");
    }
}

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
    if (auto frame = jni::appLifecycle().frame) {
        frame(seconds);
    } else {
        unregistered("onFrame");
    }
}

} // extern "C"
