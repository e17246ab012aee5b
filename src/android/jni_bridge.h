#pragma once
// The JNI side of the host bridge (jni_bridge.cpp): what the Android entry point and
// the JVM checks use besides the exported function itself.

// The host's Java class and the methods the game calls on it.
namespace jni_names {
constexpr const char* kHelperClass = "com/mellowickstudio/Wobblebee/AndroidNDKHelper";
constexpr const char* kReceive = "RecieveCppMessage";
constexpr const char* kDeliver = "deliverPendingReplies";
}  // namespace jni_names

// Adds a frame hook to the running director that collects the host's queued replies
// once a frame, on the game's thread. Call it again for every new director.
void installReplyPump();
