#pragma once
// Particle systems loaded from particle files (".plist"; keys in
// docs/scene-format.md). A system starts emitting as soon as it is made and
// steps while its node is running. Randomness comes from engine::Random, so a
// seeded run emits the same particles every time.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/render.h"

namespace engine {

class Texture;

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
    enum class PositionType { Free, Relative, Grouped };

    std::string texture;  // "" is a soft white dot
    int maxParticles = 100;
    float emissionRate = -1;  // per second; < 0: maxParticles / life
    float duration = -1;      // seconds; -1 endless
    float life = 1, lifeVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
    Vec2 gravity;
    Vec2 sourceVariance;
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1: keep the start size
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;  // degrees, clockwise
    ParticleColor startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    ParticleColor endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    bool blendAdditive = false;
    PositionType positionType = PositionType::Free;

    // Reads a particle file through the search paths. False (and a log line with
    // the file and the parser's message) when it is missing or not a property list.
    static bool load(const std::string& file, ParticleConfig& out);
};

class ParticleSystem : public Node {
public:
    // From a particle file; null and a log line when it cannot be read.
    // Traced as "particle" {file, op: "create"}.
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& name = "");

    // Starts again from nothing: live particles go, emission restarts.
    void resetSystem();
    // No new particles; the live ones finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    // Finished emitting and no particle left.
    bool isIdle() const { return !active_ && particles_.empty(); }
    size_t getParticleCount() const { return particles_.size(); }
    // Particles emitted since creation (tests, diagnostics).
    unsigned long getEmittedCount() const { return emitted_; }
    const ParticleConfig& config() const { return config_; }
    const std::string& getFile() const { return file_; }
    Texture* getTexture() const { return texture_.get(); }

    struct Particle {
        Vec2 pos, velocity;  // pos in the frame of the position type
        float life = 0;      // seconds left
        float size = 0, sizeDelta = 0;
        float spin = 0, spinDelta = 0;
        ParticleColor color, colorDelta;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void update(float dt) override;
    void draw(RenderBackend& r, const AffineTransform& world) override;
    void onEnter() override;

    ParticleSystem() = default;
    bool initWithConfig(const ParticleConfig& config, const std::string& file);

private:
    void emitOne();
    Vec2 emitterPoint() const;
    void trace(const char* op) const;

    ParticleConfig config_;
    std::string file_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    float rate_ = 0;
    double emitCounter_ = 0;
    double elapsed_ = 0;
    unsigned long emitted_ = 0;
    bool active_ = true;
};

}  // namespace engine
