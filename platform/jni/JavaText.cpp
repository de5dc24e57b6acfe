/*
 * Converts text between Java's UTF-16 strings and the game's UTF-8, with the list versions calling
 * the single-text ones for each element. It copies UTF-16 units and leaves the encoding to Utf16,
 * because JNI's own UTF functions use a modified UTF-8 that writes U+0000 and characters past
 * U+FFFF differently.
 */
#include "platform/jni/JavaText.h"

#include "platform/jni/Utf16.h"

#include <limits>

namespace jni {

std::string fromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    // GetStringRegion copies without pinning the string, so there is nothing to give back.
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    return utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

std::vector<std::string> fromJava(JNIEnv* env, jobjectArray texts) {
    std::vector<std::string> list;
    if (texts == nullptr) {
        return list;
    }
    const jsize length = env->GetArrayLength(texts);
    list.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        // The reference is given back at the end of each pass, so a long array does not fill the
        // local reference table. A null element reads as the empty text.
        LocalRef<jstring> element(env, static_cast<jstring>(env->GetObjectArrayElement(texts, i)));
        list.push_back(fromJava(env, element.get()));
    }
    return list;
}

LocalRef<jstring> toJava(JNIEnv* env, std::string_view text) {
    const std::u16string utf16 = utf8ToUtf16(text);
    // A larger size would not survive the cast to jsize. This null comes without a pending
    // exception.
    if (utf16.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) {
        return {};
    }
    const std::vector<jchar> units(utf16.begin(), utf16.end());
    return LocalRef<jstring>(env, env->NewString(units.data(), static_cast<jsize>(units.size())));
}

LocalRef<jobjectArray> toJava(JNIEnv* env, const std::vector<std::string>& texts) {
    if (texts.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) {
        return {};
    }
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    if (!stringClass) {
        return {};
    }
    LocalRef<jobjectArray> array(
        env, env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass.get(), nullptr));
    if (!array) {
        return {};
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        LocalRef<jstring> element = toJava(env, texts[i]);
        if (!element) {
            // The partly filled array is released on the way out, so a caller gets all the texts
            // or null.
            return {};
        }
        env->SetObjectArrayElement(array.get(), static_cast<jsize>(i), element.get());
    }
    return array;
}

} // namespace jni
