#pragma once
// The sound part of every screen: background music and effects through the
// engine's player, and the sound on/off button with its sparkle.
#include <string>

#include "engine/math.h"

namespace engine {
class Node;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Store;
}  // namespace engine

class Music {
public:
    Music();
    virtual ~Music() = default;

    void playbackGroundMusic(const std::string& file);
    void stopbackGroundMusic();
    void setbackGroundMusicVolume(float v);
    bool isBackGroundMusicPlaying() const;

    // A one-shot asked for again in the same frame plays kSameSoundApart seconds after
    // the one before (a double chime is two); the id is the first one's.
    unsigned playEffect(const std::string& file, bool loop = false);
    static constexpr float kSameSoundApart = 0.15f;
    void stopAllEffect();
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    // Plays the effect after `delay` seconds, as an action on layer (so it is
    // dropped if the layer goes first). The name is copied.
    void playEffectWithDelay(const std::string& file, float delay, engine::Node* layer);

    void addSoundButton(engine::Vec2 position, engine::Node* layer);
    void addSoundButton(float x, float y, engine::Node* layer) { addSoundButton(engine::Vec2(x, y), layer); }
    void menuSoundCallback(engine::Node* sender);
    void toggleSound();
    void showSoundBtn();
    void hideSoundBtn();

    bool isMusicOn() const { return musicOn_; }
    engine::MenuItemImage* soundItem() const { return soundItem_; }
    engine::Menu* soundMenu() const { return soundMenu_; }
    engine::ParticleSystem* soundSparkle() const { return sparkle_; }

private:
    bool musicOn_ = false;
    bool effectsOn_ = false;  // read, as the settings have it; effects always play
    engine::MenuItemImage* soundItem_ = nullptr;
    engine::Menu* soundMenu_ = nullptr;
    engine::Store* settings_ = nullptr;
    engine::ParticleSystem* sparkle_ = nullptr;
};
