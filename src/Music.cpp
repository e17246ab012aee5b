#include "Music.h"

#include <map>

#include "Animations.h"
#include "StoreKeys.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/store.h"

using namespace engine;

namespace {
// The one-shot effects asked for in the current frame, by file, with how many times. Two
// tasks finishing in the same instant each ask for the success sound: played at once it
// would be one louder, phased chime, so each later ask sounds a little after the one
// before, and the child hears two.
struct ThisFrame {
    unsigned long frame = ~0ul;
    std::map<std::string, std::pair<unsigned, int>> asked;  // file: the first's id, asks
};
ThisFrame& thisFrame() {
    // A single record for the whole program, so that two different screens or panels asking in the
    // same frame also share one sound.
    static ThisFrame f;
    return f;
}
}  // namespace

// Without stored settings both flags are false, so music is off. Constructing any screen also sets
// the player's volume to match the setting.
Music::Music() : settings_(&Store::get()) {
    musicOn_ = settings_->getBool(keys::kSoundState, false);
    effectsOn_ = settings_->getBool(keys::kEffectState, false);
    Audio::get().setBackgroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
}

void Music::playbackGroundMusic(const std::string& file) {
    // The file loops. With music off the request is dropped, not remembered for later.
    if (musicOn_) Audio::get().playBackgroundMusic(file, true);
}

void Music::stopbackGroundMusic() {
    if (musicOn_) Audio::get().stopBackgroundMusic();
}

void Music::setbackGroundMusicVolume(float v) { Audio::get().setBackgroundMusicVolume(v); }

bool Music::isBackGroundMusicPlaying() const { return Audio::get().isBackgroundMusicPlaying(); }

unsigned Music::playEffect(const std::string& file, bool loop) {
    Audio& audio = Audio::get();
    // A voice line is never doubled: the player says it once, after the one speaking.
    if (loop || Audio::isVoiceLine(file)) return audio.playEffect(file, loop);
    ThisFrame& now = thisFrame();
    const unsigned long frame = Director::getInstance()->frameCount();
    if (frame != now.frame) {
        now.frame = frame;
        now.asked.clear();
    }
    auto same = now.asked.find(file);
    if (same != now.asked.end() && audio.isEffectPlaying(same->second.first)) {
        audio.playEffectLater(file, kSameSoundApart * same->second.second++);
        return same->second.first;
    }
    const unsigned id = audio.playEffect(file, false);
    now.asked[file] = {id, 1};
    return id;
}
void Music::stopAllEffect() { Audio::get().stopAllEffects(); }
void Music::pauseEffect(unsigned id) { Audio::get().pauseEffect(id); }
void Music::resumeEffect(unsigned id) { Audio::get().resumeEffect(id); }
void Music::stopEffect(unsigned id) { Audio::get().stopEffect(id); }

void Music::playEffectWithDelay(const std::string& file, float delay, Node* layer) {
    if (!layer) return;
    // A copy of the name travels with the action: the caller's text may be gone by then.
    Animations::after(layer, delay, [this, name = file] { playEffect(name, false); });
}

void Music::addSoundButton(Vec2 position, Node* layer) {
    if (!layer) return;
    const std::string picture = musicOn_ ? "soundOn.png" : "soundOff.png";
    soundItem_ = MenuItemImage::create(picture, picture, [this](Ref* sender) {
        menuSoundCallback(static_cast<Node*>(sender));
    });
    if (!soundItem_) return;
    soundItem_->setName("soundBtn");
    // In keep shapes it stays in its corner of the screen the child sees.
    Director::getInstance()->pinToScreen(soundItem_, position);
    soundMenu_ = Menu::create(soundItem_);
    soundMenu_->setName("soundMenu");
    soundMenu_->setPosition(0, 0);
    sparkle_ = ParticleSystem::create("particles/tinySound.plist");
    if (sparkle_) {
        Director::getInstance()->pinToScreen(sparkle_, position);
        layer->addChild(sparkle_, 3);
    }
    layer->addChild(soundMenu_, 2);
}

void Music::menuSoundCallback(Node* sender) {
    if (sender && sender == soundItem_) toggleSound();
}

void Music::toggleSound() {
    if (!soundItem_) return;
    // The button shrinks to 0.8 and returns to full size, 0.4 s in all, while the sound switches
    // at once.
    soundItem_->runAction(Sequence::create(ease(Ease::CubicInOut, ScaleTo::create(0.2, 0.8f)),
                                           ease(Ease::CubicInOut, ScaleTo::create(0.2, 1.0f))));
    std::string picture;
    if (musicOn_) {
        settings_->setBool(keys::kSoundState, false);
        musicOn_ = false;
        // Switching off sets the volume to 0 and does not stop the music, so switching on again
        // only has to restore the volume.
        setbackGroundMusicVolume(0.0f);
        picture = "soundOff.png";
        if (sparkle_) sparkle_->stopSystem();
    } else {
        if (sparkle_) sparkle_->resetSystem();
        settings_->setBool(keys::kSoundState, true);
        musicOn_ = true;
        setbackGroundMusicVolume(1.0f);
        picture = "soundOn.png";
    }
    soundItem_->setNormalImage(picture);
    soundItem_->setSelectedImage(picture);
}

void Music::showSoundBtn() {
    if (!soundMenu_) return;
    soundMenu_->setVisible(true);
    soundMenu_->setEnabled(true);
    if (sparkle_) sparkle_->stopSystem();
}

void Music::hideSoundBtn() {
    if (!soundMenu_) return;
    soundMenu_->setVisible(false);
    soundMenu_->setEnabled(false);
    if (sparkle_) sparkle_->resetSystem();
}
