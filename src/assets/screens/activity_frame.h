#pragma once
// What the frame that all ten activities stand on loads itself: the banner backdrop, the
// corner buttons, the photo and end-of-activity sounds, the task-completion burst and the
// item tray's flight sounds. Each activity's own table lists its scene files and the rest.
#include "assets/manifest.h"

namespace assets::activity_frame {

inline constexpr const char* kBannerBackdrop = "black.png";  // 100 x 100, scaled (9.8, 10)
inline constexpr const char* kHome = "home.png";             // 58 x 58 corner buttons
inline constexpr const char* kNext = "next.png";
inline constexpr const char* kCapture = "capture.png";       // photo button of activities 1, 2
inline constexpr const char* kCamera = "camera.png";         // photo button of activities 3-10
inline constexpr const char* kTap = "sounds/selection.mp3";
inline constexpr const char* kShutter = "sounds/camera.mp3";
inline constexpr const char* kCompletion = "sounds/completion.mp3";
inline constexpr const char* kLevelEnd = "sounds/star-particles-2.mp3";
inline constexpr const char* kTrayFlightDressUp = "applyItem.mp3";
inline constexpr const char* kTrayFlightSpa = "completion-2.mp3";
inline constexpr const char* kEndBurst = "particles/endScene1.plist";  // a task's fountain
// The pictures of the hints' pointing hands and gloves: a photo leaves out every one shown.
inline constexpr const char* kHintPictures[] = {"map/hand.png", "cleaning/hand.png", "dishWashing/hand.png"};
// The last reward panel's words for its camera (an extra of ours).
inline constexpr const char* kPointingHand = "map/hand.png";  // on next, once a room is done
inline constexpr const char* kTakePhotoVoice = "sounds/main-page/speaking/take-a-photo.mp3";

ScreenAssets activityFrameAssets();

}  // namespace assets::activity_frame
