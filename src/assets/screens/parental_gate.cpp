/*
 * Lists the gate's fixed pictures, its digit pictures and the tap sound.
 */
#include "assets/screens/parental_gate.h"

namespace assets::parental_gate {

ScreenAssets parentalGateAssets() {
    ScreenAssets t;
    t.screen = "ParentalGate";
    t.pictures = {kDim, kBoard, kAsk, kDot, kDotFull, kClose};
    // Both ends count: ten digits give twenty pictures, gate/word0.png to gate/key9.png.
    for (int d = 0; d <= 9; ++d) {
        t.pictures.push_back(word(d));
        t.pictures.push_back(key(d));
    }
    t.sounds = {kTap};
    return t;
}

}  // namespace assets::parental_gate
