/*
 * Fills the logo screen's table: one scene file with its animation, one sound, two particle files.
 */
#include "assets/screens/splash.h"

namespace assets::splash {

ScreenAssets splashAssets() {
    ScreenAssets t;
    t.screen = "Splash";
    t.sceneFiles = {{kLogo, {}, {kLogoAnimation}}};
    t.sounds = {kJingle};
    t.particles = {kPodiumParticles, kCandyParticles};
    return t;
}

}  // namespace assets::splash
