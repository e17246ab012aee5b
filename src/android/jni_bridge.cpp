// The JNI side of the host bridge, built into the shared library that the Android
// host (or a JVM in our tests) loads.
#include <jni.h>

#include <string>

#include "Extras.h"
#include "NDKHelper.h"
#include "ads/ParentalGate.h"
#include "engine/log.h"

namespace {

JavaVM* g_vm = nullptr;
jclass g_helperClass = nullptr;  // global reference, found while the host's class loader is at hand
jmethodID g_receive = nullptr;

constexpr const char* kHelperClass = "com/mellowickstudio/Wobblebee/AndroidNDKHelper";

JNIEnv* currentEnv() {
    JNIEnv* env = nullptr;
    if (!g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
}

void findHost(JNIEnv* env) {
    if (g_helperClass) return;
    jclass local = env->FindClass(kHelperClass);
    if (!local) {
        env->ExceptionClear();
        return;
    }
    jmethodID m = env->GetStaticMethodID(local, "RecieveCppMessage", "(Ljava/lang/String;)V");
    if (!m) {
        env->ExceptionClear();
        env->DeleteLocalRef(local);
        return;
    }
    g_helperClass = static_cast<jclass>(env->NewGlobalRef(local));
    g_receive = m;
    env->DeleteLocalRef(local);
}

// Outgoing: hands the text to the host's static RecieveCppMessage. No host class or
// method: nothing is sent.
void sendToJava(const std::string& text) {
    JNIEnv* env = currentEnv();
    if (!env) return;
    findHost(env);
    if (!g_helperClass || !g_receive) return;
    jstring s = env->NewStringUTF(text.c_str());
    if (!s) {
        env->ExceptionClear();
        return;
    }
    env->CallStaticVoidMethod(g_helperClass, g_receive, s);
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(s);
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    NDKHelper::setHostSink(sendToJava);
    // In the phone app every way out asks a grown-up first, unless the host says otherwise.
    ParentalGate::setOn(true);
    extras::switchAll(true);
    return JNI_VERSION_1_6;
}

// The host's setting for the grown-ups' gate (on unless it calls this with false).
extern "C" JNIEXPORT void JNICALL Java_com_mellowickstudio_Wobblebee_AndroidNDKHelper_setParentalGate(JNIEnv*, jclass,
                                                                                                      jboolean on) {
    ParentalGate::setOn(on == JNI_TRUE);
}

extern "C" JNIEXPORT void JNICALL Java_com_mellowickstudio_Wobblebee_AndroidNDKHelper_CPPNativeCallHandler(
    JNIEnv* env, jclass cls, jstring json) {
    if (!json) return;
    if (!g_helperClass) {
        // The calling class is the host helper itself: keep it for the replies.
        jmethodID m = env->GetStaticMethodID(cls, "RecieveCppMessage", "(Ljava/lang/String;)V");
        if (m) {
            g_helperClass = static_cast<jclass>(env->NewGlobalRef(cls));
            g_receive = m;
        } else {
            env->ExceptionClear();
        }
    }
    const char* chars = env->GetStringUTFChars(json, nullptr);
    if (!chars) return;
    const std::string text(chars);
    env->ReleaseStringUTFChars(json, chars);
    NDKHelper::HandleIncomingText(text);
}
