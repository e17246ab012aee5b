// Native half of HostCheck.java: lets a JVM boot a real game screen in the test
// harness, step its time and look at it, while the JNI bridge (jni_bridge.cpp, in the
// same library) carries the messages between the game and the Java host.
#include <jni.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "NDKHelper.h"
#include "ScreenView.h"
#include "activities/GamePlaySceneAwake.h"
#include "engine/director.h"
#include "ads/Promotion.h"
#include "android/jni_bridge.h"
#include "assets/manifest.h"
#include "engine/files.h"
#include "harness.h"

using engine::testing::Harness;

namespace {
std::unique_ptr<Harness> g_harness;

std::string str(JNIEnv* env, jstring s) {
    const char* c = env->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}

void boot(int width = 960, int height = 640) {
    g_harness.reset();
    engine::testing::HarnessOptions o;
    o.width = width;
    o.height = height;
    g_harness = std::make_unique<Harness>(o);
    for (const auto& p : assets::searchPaths()) engine::Files::get().addSearchPath(p);
    Promotion::resetForTests();
    installReplyPump();
}
}  // namespace

extern "C" {

// An empty scene: the bridge alone, with the reply pump running.
JNIEXPORT void JNICALL Java_HostCheck_bootEmpty(JNIEnv*, jclass) {
    boot();
    engine::Scene* s = engine::Scene::create();
    s->addChild(engine::Layer::create());
    g_harness->run(s);
}

// The wake-up activity with its loading overlay (use case 2: up for about 6 s, the
// interstitial asked for 2 s after the start).
JNIEXPORT void JNICALL Java_HostCheck_bootActivity(JNIEnv*, jclass) {
    boot();
    g_harness->store().setInt("useCase", 2);
    g_harness->run(GamePlaySceneAwake::createScene());
}

// The wake-up activity on a phone of width x height pixels, its view chosen as the
// phone app chooses it (the library's load and the host's calls since).
JNIEXPORT void JNICALL Java_HostCheck_bootActivityOnPhone(JNIEnv*, jclass, jint width, jint height) {
    boot(width, height);
    g_harness->store().setString("rulesMetaResponce", "NULL");
    g_harness->store().setString("rulesExitMetaResponce", "NULL");
    screenView::apply();
    g_harness->run(GamePlaySceneAwake::createScene());
}

// The director's view as "policy scaleX scaleY visibleWidth visibleHeight".
JNIEXPORT jstring JNICALL Java_HostCheck_view(JNIEnv* env, jclass) {
    if (!g_harness) return env->NewStringUTF("");
    const engine::View& v = g_harness->director().view();
    char text[128];
    std::snprintf(text, sizeof text, "%s %.4g %.4g %.0f %.0f", engine::viewPolicyName(v.policy), v.scaleX, v.scaleY,
                  v.visible.size.width, v.visible.size.height);
    return env->NewStringUTF(text);
}

// Where a node's middle is on the screen, in pixels from the left.
JNIEXPORT jint JNICALL Java_HostCheck_screenX(JNIEnv* env, jclass, jstring name) {
    engine::Node* n = g_harness ? g_harness->find(str(env, name)) : nullptr;
    if (!n) return -1;
    const engine::Size s = n->getContentSize();
    const engine::Vec2 middle = n->nodeToWorldTransform().apply(engine::Vec2(s.width / 2, s.height / 2));
    return static_cast<jint>(std::lround(g_harness->director().view().toPixels(middle).x));
}

JNIEXPORT void JNICALL Java_HostCheck_advance(JNIEnv*, jclass, jdouble seconds) {
    if (g_harness) g_harness->advance(seconds);
}

JNIEXPORT jboolean JNICALL Java_HostCheck_hasNode(JNIEnv* env, jclass, jstring name) {
    return g_harness && g_harness->find(str(env, name)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_HostCheck_storeInt(JNIEnv* env, jclass, jstring key, jint fallback) {
    return g_harness ? g_harness->store().getInt(str(env, key), fallback) : fallback;
}

JNIEXPORT jboolean JNICALL Java_HostCheck_storeBool(JNIEnv* env, jclass, jstring key, jboolean fallback) {
    return g_harness && g_harness->store().getBool(str(env, key), fallback) ? JNI_TRUE : JNI_FALSE;
}

// The game sends a message, as its screens do (the three advert requests carry
// {"bundleid": "loadADMob"}).
JNIEXPORT void JNICALL Java_HostCheck_send(JNIEnv* env, jclass, jstring name, jboolean withBundle) {
    const std::string n = str(env, name);
    if (withBundle) SendMessageWithParams(n, engine::Value(engine::ValueMap{{"bundleid", engine::Value("loadADMob")}}));
    else SendMessageWithParams(n);
}

JNIEXPORT void JNICALL Java_HostCheck_shutdown(JNIEnv*, jclass) {
    g_harness.reset();
    Promotion::resetForTests();
}

}  // extern "C"
