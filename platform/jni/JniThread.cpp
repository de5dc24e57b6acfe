/*
 * Gives the calling thread its JNI environment, attaching the thread if needed. An attached thread
 * is remembered in a thread-local object whose destructor detaches it.
 */
#include "platform/jni/JniThread.h"

#include "platform/engine/Log.h"

namespace jni {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr const char* kAttachedThreadName = "casino-native";

// Detaches the thread at its end, if we attached it; threads that the machine started itself
// stay attached, as the machine expects.
struct Attachment {
    // Stays null on threads that were not attached here, which the destructor then leaves alone.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

// Thread-local because DetachCurrentThread acts on the calling thread, so the destructor has to
// run on the thread that was attached.
thread_local Attachment attachment;

} // namespace

JNIEnv* threadEnv(JavaVM* vm) {
    void* current = nullptr;
    const jint status = vm->GetEnv(&current, kJniVersion);
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(current);
    }
    // Only a detached thread can be helped by attaching; other statuses, such as an unsupported
    // version, end here.
    if (status != JNI_EDETACHED) {
        engine::logDebugTag("JniHost", "the virtual machine refused the thread's environment ({})", status);
        return nullptr;
    }
    JavaVMAttachArgs args{kJniVersion, const_cast<char*>(kAttachedThreadName), nullptr};
    JNIEnv* env = nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares the first parameter as JNIEnv**, the desktop's as void**.
    const jint attached = vm->AttachCurrentThread(&env, &args);
#else
    const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    if (attached != JNI_OK) {
        engine::logDebugTag("JniHost", "a thread could not be attached to the virtual machine ({})",
                            attached);
        return nullptr;
    }
    attachment.vm = vm;
    return env;
}

} // namespace jni
