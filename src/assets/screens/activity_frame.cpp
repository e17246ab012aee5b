/*
 * Builds the activity frame's asset table from the header's constants, with no scene file in it.
 */
#include "assets/screens/activity_frame.h"

namespace assets::activity_frame {

ScreenAssets activityFrameAssets() {
    ScreenAssets t;
    t.screen = "ActivityFrame";
    t.pictures = {kBannerBackdrop, kHome, kNext, kCapture, kCamera, kPointingHand};
    // map/hand.png is also kPointingHand, so it is listed twice.
    for (const char* hint : kHintPictures) t.pictures.push_back(hint);
    t.sounds = {kTap, kShutter, kCompletion, kLevelEnd, kTrayFlightDressUp, kTrayFlightSpa, kTakePhotoVoice};
    t.particles = {kEndBurst};
    return t;
}

}  // namespace assets::activity_frame
