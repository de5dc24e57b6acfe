// The test library that the Java test program loads after the game's library: it runs the tests
// below inside the virtual machine, on the program's main thread.

#include <gtest/gtest.h>
#include <jni.h>

#include "platform/jni/JavaText.h"

#include <string>
#include <vector>

extern "C" {

// Without its own load hook the machine would find the game library's hook through this
// library's dependencies and run it a second time.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    return JNI_VERSION_1_6;
}

JNIEXPORT jint JNICALL Java_jnitest_Main_runTests(JNIEnv* env, jclass, jobjectArray arguments) {
    std::vector<std::string> texts = jni::fromJava(env, arguments);
    texts.insert(texts.begin(), "jvm-tests");
    std::vector<char*> argv;
    for (auto& text : texts) {
        argv.push_back(text.data());
    }
    int argc = static_cast<int>(argv.size());
    testing::InitGoogleTest(&argc, argv.data());
    return RUN_ALL_TESTS();
}

} // extern "C"
