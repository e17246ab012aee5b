/*
 * Gives shared pictures, sounds and particle files one name each, as plain path strings that need
 * no include. The spa and wash-and-cut tables take their completion sounds from here. The
 * constants are pointers, so == between two of them compares addresses, not text; compare them as
 * strings.
 */
#pragma once
// Names of the assets that several screens use. Code uses these constants, so the shared
// table in manifest.cpp lists exactly what the game asks for.
namespace assets::shared {

// Corner and panel buttons.
inline constexpr const char* kHome = "home.png";
inline constexpr const char* kNext = "next.png";
inline constexpr const char* kCapture = "capture.png";
inline constexpr const char* kCamera = "camera.png";
// The snapshot scene's header spells "home.png", "refresh.png" and "save.png" out again, so a
// renamed file must be changed in both places.
inline constexpr const char* kRefresh = "refresh.png";
inline constexpr const char* kSave = "save.png";
inline constexpr const char* kSoundOn = "soundOn.png";
inline constexpr const char* kSoundOff = "soundOff.png";
inline constexpr const char* kBlack = "black.png";

// The interstitial loading overlay.
inline constexpr const char* kLoadingBackdrop = "Adloading/bg.png";
// The capital A in the folder name counts wherever file names are case sensitive, as in Android's
// packaged assets.
inline constexpr const char* kLoadingStrip = "Adloading/strip.png";
inline constexpr const char* kLoadingBar = "Adloading/bar.png";

// Sounds.
inline constexpr const char* kMusic = "sounds/bg.mp3";
// Same file as the snapshot scene's kTap, and kCameraShutter below is the same as its kShutter.
inline constexpr const char* kSelection = "sounds/selection.mp3";
inline constexpr const char* kCompletion = "sounds/completion.mp3";
inline constexpr const char* kCompletion2 = "sounds/completion-2.mp3";
// A different path from kCompletion2: this one has no "sounds/" in front, so the two are not
// interchangeable. kApplyItem has no folder either.
inline constexpr const char* kCompletion2Top = "completion-2.mp3";
inline constexpr const char* kApplyItem = "applyItem.mp3";
inline constexpr const char* kCameraShutter = "sounds/camera.mp3";
inline constexpr const char* kCongratulation = "sounds/congratulation.mp3";
inline constexpr const char* kStarParticles = "sounds/star-particles-2.mp3";
inline constexpr const char* kPopupCome = "sounds/popup-come.mp3";
inline constexpr const char* kPouringLiquid = "sounds/sandwich-making/pouring-liquid.mp3";
inline constexpr const char* kMilk = "sounds/juice-making-scene/milk.mp3";

// Particle files.
inline constexpr const char* kTinySound = "particles/tinySound.plist";
inline constexpr const char* kTinyExp = "particles/tinyExp.plist";
// The spa header repeats this path as kTouchEmitter, kClick as kTapSparkle, kEndScene as
// kFlightBurst and kEndScene1 as kEndBurst.
inline constexpr const char* kMoveParticle = "particles/moveParticle.plist";
inline constexpr const char* kClick = "particles/click.plist";
inline constexpr const char* kEndScene = "particles/endScene.plist";
inline constexpr const char* kEndScene1 = "particles/endScene1.plist";
inline constexpr const char* kSceneEndMini = "particles/sceneEndMini.plist";
inline constexpr const char* kEndMiniExplosion = "particles/endMiniExplosion.plist";
inline constexpr const char* kHeartFall = "particles/heartFall.plist";
inline constexpr const char* kChange = "particles/change.plist";
inline constexpr const char* kPizzaParticle = "particles/pizzaParticle.plist";
inline constexpr const char* kCompletionParticle = "particles/completionParticle.plist";

}  // namespace assets::shared
