#pragma once
// The JNI environment of the calling thread. A thread that the virtual machine does not know yet
// (a worker of the game's own) is attached on its first call and detached again when it ends.

#include <jni.h>

namespace jni {

// Null when the thread cannot be attached.
JNIEnv* threadEnv(JavaVM* vm);

} // namespace jni
