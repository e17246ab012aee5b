// The JNI side of the host bridge, built into the shared library that the Android
// host (or a JVM in our tests) loads.
#include "android/jni_bridge.h"

#include <jni.h>

#include <string>

#include "NDKHelper.h"
#include "ScreenView.h"
#include "ads/ParentalGate.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {

JavaVM* g_vm = nullptr;
jclass g_helperClass = nullptr;  // global reference
jmethodID g_receive = nullptr;
jmethodID g_deliver = nullptr;

JNIEnv* currentEnv() {
    JNIEnv* env = nullptr;
    if (!g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
}

// A Java exception must not stay pending in the game's thread: it is written to the
// log (logcat, or standard error in a JVM) and cleared.
bool clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    WB_LOGW("NDKHelper", "Java exception in %s", what);
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// Takes the host class from cls, or looks it up by name. By name only works on a thread
// that sees the app's class loader: the loading thread, not the game's native thread,
// which is why JNI_OnLoad does it first.
void findHost(JNIEnv* env, jclass cls = nullptr) {
    if (g_helperClass) return;
    jclass local = cls ? cls : env->FindClass(jni_names::kHelperClass);
    if (!local) {
        env->ExceptionClear();
        return;
    }
    jmethodID receive = env->GetStaticMethodID(local, jni_names::kReceive, "(Ljava/lang/String;)V");
    if (!receive) env->ExceptionClear();
    jmethodID deliver = env->GetStaticMethodID(local, jni_names::kDeliver, "()V");
    if (!deliver) env->ExceptionClear();
    if (receive) {
        g_helperClass = static_cast<jclass>(env->NewGlobalRef(local));
        g_receive = receive;
        g_deliver = deliver;
    }
    if (!cls) env->DeleteLocalRef(local);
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
    clearException(env, jni_names::kReceive);
    env->DeleteLocalRef(s);
}

void deliverReplies() {
    JNIEnv* env = currentEnv();
    if (!env || !g_helperClass || !g_deliver) return;
    env->CallStaticVoidMethod(g_helperClass, g_deliver);
    clearException(env, jni_names::kDeliver);
}

}  // namespace

void installReplyPump() {
    engine::Director::getInstance()->scheduler().addFrameHook([](double) { deliverReplies(); });
}

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    if (JNIEnv* env = currentEnv()) findHost(env);
    NDKHelper::setHostSink(sendToJava);
    // In the phone app every way out asks a grown-up first, unless the host says otherwise.
    ParentalGate::setOn(true);
    // Drawings keep their shapes on every phone and tablet, unless the host says otherwise.
    screenView::choose(true);
    return JNI_VERSION_1_6;
}

// The host's setting for the view: shapes kept (the default), or the design area
// stretched to the screen.
extern "C" JNIEXPORT void JNICALL Java_com_mellowickstudio_Wobblebee_AndroidNDKHelper_setKeepShapes(JNIEnv*, jclass,
                                                                                                   jboolean on) {
    screenView::choose(on == JNI_TRUE);
}

// The host's setting for the grown-ups' gate (on unless it calls this with false).
extern "C" JNIEXPORT void JNICALL Java_com_mellowickstudio_Wobblebee_AndroidNDKHelper_setParentalGate(JNIEnv*, jclass,
                                                                                                      jboolean on) {
    ParentalGate::setOn(on == JNI_TRUE);
}

extern "C" JNIEXPORT void JNICALL Java_com_mellowickstudio_Wobblebee_AndroidNDKHelper_CPPNativeCallHandler(
    JNIEnv* env, jclass cls, jstring json) {
    if (!json) return;
    findHost(env, cls);  // the calling class is the host helper itself
    const char* chars = env->GetStringUTFChars(json, nullptr);
    if (!chars) return;
    const std::string text(chars);
    env->ReleaseStringUTFChars(json, chars);
    NDKHelper::HandleIncomingText(text);
}
