#pragma once
// Texts and lists of texts between the game and Java. A null string reads as the empty text and a
// null array as the empty list, since the host's answers may carry either.

#include "platform/jni/LocalRef.h"

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

namespace jni {

std::string fromJava(JNIEnv* env, jstring text);
std::vector<std::string> fromJava(JNIEnv* env, jobjectArray texts);

// Null, with the machine's exception still pending, when the machine is out of memory.
LocalRef<jstring> toJava(JNIEnv* env, std::string_view text);
LocalRef<jobjectArray> toJava(JNIEnv* env, const std::vector<std::string>& texts);

} // namespace jni
