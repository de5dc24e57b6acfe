/*
 * Carries the game's host calls into Java. callStatic checks the class path and the values against
 * the signature, gets the thread's environment, finds class and method, builds the arguments and
 * invokes; hasStaticMethod stops after the lookup. The value check has to come before the call,
 * since JNI reads each jvalue by the declared parameter type and does not verify it. Failed steps
 * clear their exception before returning, so the next JNI call on the thread starts without one.
 */
#include "platform/jni/JniHost.h"

#include "platform/engine/Log.h"
#include "platform/jni/JavaText.h"
#include "platform/jni/JniSignature.h"
#include "platform/jni/JniThread.h"
#include "platform/jni/LocalRef.h"

#include <algorithm>
#include <string>
#include <vector>

namespace jni {
namespace {

constexpr const char* kTag = "JniHost";

// Clears a pending exception and says whether there was one: JNI allows almost no call while an
// exception is pending, so none is ever left behind.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

// The text of the pending exception, which is cleared.
std::string takeException(JNIEnv* env) {
    // ExceptionOccurred gives a reference of its own, which stays valid after the clear. The clear
    // has to come first, because the class lookup and the toString call below are not allowed
    // while an exception is pending.
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    if (!thrown) {
        return "an exception";
    }
    LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
    // The method is looked up on Object, but the call is virtual, so the exception's own toString
    // runs and normally gives its class name and message.
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;") : nullptr;
    if (toString == nullptr) {
        clearException(env);
        return "an exception";
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    // toString is Java code and may itself throw; that second exception is dropped too.
    if (clearException(env)) {
        return "an exception";
    }
    return fromJava(env, text.get());
}

// A class path as the machine names classes: "com/loomfeather/tools/Platform". A dotted or
// descriptor-like name is refused here, since some machines abort on it instead of failing.
bool isClassPath(std::string_view path) {
    return !path.empty() && path.find_first_of(".;[") == std::string_view::npos && !path.starts_with('/') &&
           !path.ends_with('/');
}

// What a call whose method threw yields: the empty value of its result kind.
engine::HostValue emptyValue(ValueKind kind) {
    // callStatic returns this only once the method was found and called, so a caller can tell a
    // method that threw from one that could not be reached, which is nullopt.
    switch (kind) {
    case ValueKind::Void:
        return std::monostate{};
    case ValueKind::Boolean:
        return false;
    case ValueKind::Int:
        return int32_t{0};
    case ValueKind::Long:
        return int64_t{0};
    case ValueKind::Float:
        return 0.0f;
    case ValueKind::String:
        return std::string{};
    case ValueKind::StringArray:
        return std::vector<std::string>{};
    }
    return std::monostate{};
}

// The arguments as JNI values; the references they hold live as long as this object.
class Arguments {
public:
    // False when an argument could not be built (the machine is out of memory).
    bool build(JNIEnv* env, std::span<const engine::HostValue> args) {
        values.reserve(args.size());
        for (const auto& arg : args) {
            // jvalue is a union, so just the member for the value's type is set. An empty
            // HostValue would leave it zero, but argumentsFit has already refused that, as no
            // parameter is of kind Void.
            jvalue value{};
            if (auto* flag = std::get_if<bool>(&arg)) {
                value.z = *flag ? JNI_TRUE : JNI_FALSE;
            } else if (auto* integer = std::get_if<int32_t>(&arg)) {
                value.i = *integer;
            } else if (auto* wide = std::get_if<int64_t>(&arg)) {
                value.j = *wide;
            } else if (auto* real = std::get_if<float>(&arg)) {
                value.f = *real;
            } else if (auto* text = std::get_if<std::string>(&arg)) {
                auto ref = toJava(env, *text);
                if (!ref) {
                    // The exception stays pending for callStatic to clear, and the references made
                    // so far go with this object.
                    return false;
                }
                // The jvalue borrows the reference that the list below owns. Moving a LocalRef
                // hands over the same reference without deleting it, so the borrowed value stays
                // valid, also when the list grows.
                value.l = ref.get();
                strings.push_back(std::move(ref));
            } else if (auto* texts = std::get_if<std::vector<std::string>>(&arg)) {
                auto ref = toJava(env, *texts);
                if (!ref) {
                    return false;
                }
                value.l = ref.get();
                arrays.push_back(std::move(ref));
            }
            values.push_back(value);
        }
        return true;
    }

    // Valid as long as this object lives, which therefore has to outlast the call that reads it.
    const jvalue* data() const { return values.data(); }

private:
    std::vector<jvalue> values;
    // These two lists are never read; they only keep the references in values alive until the call
    // is over.
    std::vector<LocalRef<jstring>> strings;
    std::vector<LocalRef<jobjectArray>> arrays;
};

// May return with an exception pending, in which case the value means nothing; callStatic checks
// for it straight afterwards. The kind has to be the method's declared result, as JNI has a
// separate call function for each.
engine::HostValue invoke(JNIEnv* env, jclass type, jmethodID id, ValueKind result, const jvalue* args) {
    switch (result) {
    case ValueKind::Void:
        env->CallStaticVoidMethodA(type, id, args);
        return std::monostate{};
    case ValueKind::Boolean:
        return env->CallStaticBooleanMethodA(type, id, args) != JNI_FALSE;
    case ValueKind::Int:
        return int32_t{env->CallStaticIntMethodA(type, id, args)};
    case ValueKind::Long:
        return int64_t{env->CallStaticLongMethodA(type, id, args)};
    case ValueKind::Float:
        return float{env->CallStaticFloatMethodA(type, id, args)};
    case ValueKind::String: {
        LocalRef<jstring> text(env, static_cast<jstring>(env->CallStaticObjectMethodA(type, id, args)));
        // After a throw the returned reference must not be used. callStatic sees the same
        // exception and drops this placeholder.
        if (env->ExceptionCheck()) {
            return std::string{};
        }
        return fromJava(env, text.get());
    }
    case ValueKind::StringArray: {
        LocalRef<jobjectArray> texts(env,
                                     static_cast<jobjectArray>(env->CallStaticObjectMethodA(type, id, args)));
        if (env->ExceptionCheck()) {
            return std::vector<std::string>{};
        }
        return fromJava(env, texts.get());
    }
    }
    return std::monostate{};
}

} // namespace

JniHost::JniHost(JavaVM* vm)
    : vm(vm) {
    JNIEnv* env = threadEnv(vm);
    // This and the later early returns leave classLoader null; the host still works, but findClass
    // then has FindClass alone.
    if (env == nullptr) {
        return;
    }
    LocalRef<jclass> threadClass(env, env->FindClass("java/lang/Thread"));
    jmethodID current =
        threadClass ? env->GetStaticMethodID(threadClass.get(), "currentThread", "()Ljava/lang/Thread;")
                    : nullptr;
    jmethodID loaderOf = threadClass ? env->GetMethodID(threadClass.get(), "getContextClassLoader",
                                                        "()Ljava/lang/ClassLoader;")
                                     : nullptr;
    if (current == nullptr || loaderOf == nullptr) {
        clearException(env);
        return;
    }
    LocalRef<jobject> thread(env, env->CallStaticObjectMethod(threadClass.get(), current));
    if (clearException(env) || !thread) {
        return;
    }
    LocalRef<jobject> loader(env, env->CallObjectMethod(thread.get(), loaderOf));
    if (clearException(env) || !loader) {
        return;
    }
    // A local reference would end with the current native call and be valid on this thread only,
    // while findClass uses the loader later and from any thread.
    classLoader = env->NewGlobalRef(loader.get());
}

// Gives a new local reference that the caller owns; both callers put it in a LocalRef at once.
// Null means not found, with no exception left pending.
jclass JniHost::findClass(JNIEnv* env, const std::string& classPath) const {
    jclass found = env->FindClass(classPath.c_str());
    // A failed FindClass leaves an exception pending, which has to be cleared before the class
    // loader can be asked.
    if (found != nullptr || !clearException(env) || classLoader == nullptr) {
        return found;
    }
    LocalRef<jclass> loaderClass(env, env->GetObjectClass(classLoader));
    jmethodID loadClass =
        env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (loadClass == nullptr) {
        clearException(env);
        return nullptr;
    }
    // loadClass wants the binary name with dots where FindClass wants slashes:
    // "com/app/manager/AndroidManager" becomes "com.app.manager.AndroidManager".
    std::string binaryName = classPath;
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    LocalRef<jstring> name = toJava(env, binaryName);
    if (!name) {
        clearException(env);
        return nullptr;
    }
    auto* loaded = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClass, name.get()));
    if (clearException(env)) {
        return nullptr;
    }
    return loaded;
}

bool JniHost::hasStaticMethod(std::string_view classPath, std::string_view method,
                              std::string_view signature) {
    // The path is checked first, so a malformed one does not attach the thread for nothing.
    JNIEnv* env = isClassPath(classPath) ? threadEnv(vm) : nullptr;
    if (env == nullptr) {
        return false;
    }
    LocalRef<jclass> type(env, findClass(env, std::string(classPath)));
    if (!type) {
        return false;
    }
    const std::string methodName(method);
    const std::string methodSignature(signature);
    // The lookup matches name and signature exactly, result type included, and initialises the
    // class if that has not happened yet.
    if (env->GetStaticMethodID(type.get(), methodName.c_str(), methodSignature.c_str()) == nullptr) {
        clearException(env);
        return false;
    }
    return true;
}

std::optional<engine::HostValue> JniHost::callStatic(std::string_view classPath, std::string_view method,
                                                     std::string_view signature,
                                                     std::span<const engine::HostValue> args) {
    const auto parsed = parseSignature(signature);
    if (!isClassPath(classPath)) {
        engine::logDebugTag(kTag, "{} is not a class path", classPath);
        return std::nullopt;
    }
    // For "(Ljava/lang/String;I)V" the values must be a string and an int32_t; an int64_t in
    // second place is refused, not narrowed.
    if (!parsed || !argumentsFit(*parsed, args)) {
        engine::logDebugTag(kTag, "{}.{}{} cannot take these values", classPath, method, signature);
        return std::nullopt;
    }
    JNIEnv* env = threadEnv(vm);
    if (env == nullptr) {
        return std::nullopt;
    }
    // The machine wants terminated names.
    const std::string className(classPath);
    const std::string methodName(method);
    const std::string methodSignature(signature);

    // Held until the end of the call, since the method id is good only while its class stays
    // loaded.
    LocalRef<jclass> type(env, findClass(env, className));
    if (!type) {
        return std::nullopt;
    }
    jmethodID id = env->GetStaticMethodID(type.get(), methodName.c_str(), methodSignature.c_str());
    if (id == nullptr) {
        clearException(env);
        return std::nullopt;
    }
    // Declared here so that its references outlive invoke.
    Arguments values;
    if (!values.build(env, args)) {
        engine::logDebugTag(kTag, "the arguments of {}.{} could not be built", classPath, method);
        clearException(env);
        return std::nullopt;
    }
    engine::HostValue result = invoke(env, type.get(), id, parsed->result, values.data());
    // Checked before the result is used. takeException clears the exception as well as naming it,
    // which lets the thread go on making JNI calls.
    if (env->ExceptionCheck()) {
        engine::logDebugTag(kTag, "{}.{} threw {}", classPath, method, takeException(env));
        return emptyValue(parsed->result);
    }
    return result;
}

} // namespace jni
