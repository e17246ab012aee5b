/*
 * Reads particle settings from a property list and runs and draws the emitter built from them.
 * ParticleConfig::load yields a config, and both factories pass one to initWithConfig, which
 * settles capacity, rate and picture before the system is updated. An update first emits through
 * emitOne, then ages and moves the living particles; draw turns them into one batch of textured
 * quads. Positions are stored in the frame named by the position type, so emitterPoint and draw
 * must agree about it.
 */
#include "engine/particles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "engine/trace.h"

namespace engine {

namespace {

// Enforced twice: numIn refuses a larger number from a file, and initWithConfig clamps configs
// that were built in code.
constexpr int kMostParticles = 10000;
// Beyond these a particle file is at fault: a rate no screen can show, a life or a
// size that cannot be meant. Such a value is refused and its default kept.
constexpr double kMostRate = 100000;   // per second
constexpr double kMostParticleSeconds = 3600;  // life, duration
constexpr double kMostMagnitude = 1e6; // every other number
constexpr const char* kDotKey = "engine:soft-dot";

// -1 … 1, from the game's seeded source.
float spread() { return static_cast<float>(Random::get().unit() * 2 - 1); }

// A soft white dot for systems that name no picture; one per texture cache.
Texture* softDot() {
    TextureCache& cache = Director::getInstance()->textureCache();
    if (Texture* t = cache.find(kDotKey)) return t;
    constexpr int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to -1..1 around the middle: x = 0 gives 0.5 / 32 * 2 - 1 =
            // -0.96875, and x = 31 gives 0.96875.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1 - d, 0.f, 1.f);
            // Squaring softens the edge: half way out a is 0.5, and 0.25 * 255 rounds to 64. The
            // corners lie further than 1 from the middle and are clamped to fully clear.
            const auto alpha = static_cast<uint32_t>(std::lround(a * a * 255));
            // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels of 32
            // bits, not necessarily n.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<uint8_t>(alpha));
        }
    auto* tex = new Texture(s, kDotKey);
    cache.addTexture(kDotKey, tex);
    tex->release();  // the cache holds it
    return tex;
}

// One parsed value. The kind says which field was filled; the others keep their defaults.
struct PlistValue {
    enum class Kind { Number, Bool, Text, Color, Other } kind = Kind::Other;
    double number = 0;
    bool flag = false;
    std::string text;
    ParticleColor color;
};

// Turns one XML element into a value, calling itself for the parts of an array. On false, out may
// be half filled, so a caller must not use it.
bool readValue(const pugi::xml_node& v, PlistValue& out) {
    const std::string tag = v.name();
    if (tag == "real" || tag == "integer") {
        char* end = nullptr;
        const char* s = v.child_value();
        out.number = std::strtod(s, &end);
        out.kind = PlistValue::Kind::Number;
        // strtod leaves end at s when it finds no number. Infinity, NaN and overflow such as 1e999
        // are turned away here; a NaN would slip through numIn, where both range comparisons are
        // false for it.
        return end != s && std::isfinite(out.number);
    }
    if (tag == "true" || tag == "false") {
        out.kind = PlistValue::Kind::Bool;
        out.flag = tag == "true";
        return true;
    }
    if (tag == "string") {
        out.kind = PlistValue::Kind::Text;
        out.text = v.child_value();
        return true;
    }
    if (tag == "array") {
        float c[4];
        int i = 0;
        for (auto e = v.first_child(); e; e = e.next_sibling()) {
            if (e.type() != pugi::node_element) continue;
            PlistValue part;
            // The count is tested first, so a fifth element cannot be written past the end of c. A
            // nested array may parse as a colour, but the kind test refuses it.
            if (i >= 4 || !readValue(e, part) || part.kind != PlistValue::Kind::Number) return false;
            c[i++] = static_cast<float>(part.number);
        }
        if (i != 4) return false;
        out.kind = PlistValue::Kind::Color;
        out.color = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- config

bool ParticleConfig::load(const std::string& file, ParticleConfig& out) {
    const std::string full = Files::get().fullPathFor(file);
    if (full.empty()) {
        WB_LOGW("particles", "particle file %s: not found", file.c_str());
        return false;
    }
    // The XML reader calls every file it cannot open "not found".
    if (const std::string why = Files::whyUnreadable(full); !why.empty()) {
        WB_LOGW("particles", "particle file %s: cannot be read (%s): %s", file.c_str(), full.c_str(), why.c_str());
        return false;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result res = doc.load_file(full.c_str());
    if (!res) {
        WB_LOGW("particles", "particle file %s: not valid XML: %s (at byte %td)", file.c_str(), res.description(),
                res.offset);
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    // A bare dict as the root element is accepted too.
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        WB_LOGW("particles", "particle file %s: not a property list (no <dict>)", file.c_str());
        return false;
    }
    ParticleConfig c;
    bool rateGiven = false;
    // Keys and values are siblings, and a value is the next element after its key. If a key has no
    // value and another key follows, that one is read as the value and refused, then still gets
    // its own turn. When a key appears twice, the later accepted value wins.
    for (auto k = dict.child("key"); k; k = k.next_sibling("key")) {
        const std::string key = k.child_value();
        pugi::xml_node v = k.next_sibling();
        while (v && v.type() != pugi::node_element) v = v.next_sibling();
        PlistValue val;
        if (!v || !readValue(v, val)) {
            WB_LOGW("particles", "particle file %s: bad value for %s; default kept", file.c_str(), key.c_str());
            continue;
        }
        // Both bounds are inclusive. dst is written just on success, so a refused number leaves
        // the default, or the value of an earlier duplicate, in place.
        auto numIn = [&](float& dst, double lo, double hi) {
            if (val.kind != PlistValue::Kind::Number)
                WB_LOGW("particles", "particle file %s: %s is not a number", file.c_str(), key.c_str());
            else if (val.number < lo || val.number > hi)
                WB_LOGW("particles", "particle file %s: %s %g is out of %g..%g; default kept", file.c_str(),
                        key.c_str(), val.number, lo, hi);
            else
                dst = static_cast<float>(val.number);
        };
        auto num = [&](float& dst) { numIn(dst, -kMostMagnitude, kMostMagnitude); };
        auto col = [&](ParticleColor& dst) {
            if (val.kind == PlistValue::Kind::Color)
                dst = val.color;
            else
                WB_LOGW("particles", "particle file %s: %s is not a colour of four numbers", file.c_str(), key.c_str());
        };
        auto flag = [&](bool& dst) {
            if (val.kind == PlistValue::Kind::Bool)
                dst = val.flag;
            else
                WB_LOGW("particles", "particle file %s: %s is not true or false", file.c_str(), key.c_str());
        };
        float f = 0;
        if (key == "texture") {
            if (val.kind == PlistValue::Kind::Text) c.texture = val.text;
        } else if (key == "maxParticles") {
            // numIn writes floats, so the count takes a detour through one, which holds whole
            // numbers up to 10000 exactly. Starting from the present value keeps it if the new one
            // is refused; a fraction is cut, 99.9 becoming 99.
            f = static_cast<float>(c.maxParticles);
            numIn(f, 0, kMostParticles);
            c.maxParticles = static_cast<int>(f);
        } else if (key == "emissionRate") {
            numIn(c.emissionRate, 0, kMostRate);
            // An accepted rate is at least 0 and so counts as given. A rate of 0 is a real setting
            // that emits nothing, not a request for a derived rate.
            rateGiven = c.emissionRate >= 0;
        } else if (key == "duration") numIn(c.duration, -1, kMostParticleSeconds);
        else if (key == "life") numIn(c.life, 0, kMostParticleSeconds);
        else if (key == "lifeVariance") numIn(c.lifeVariance, 0, kMostParticleSeconds);
        else if (key == "speed") num(c.speed);
        else if (key == "speedVariance") num(c.speedVariance);
        else if (key == "angle") num(c.angle);
        else if (key == "angleVariance") num(c.angleVariance);
        else if (key == "gravityX") num(c.gravity.x);
        else if (key == "gravityY") num(c.gravity.y);
        else if (key == "sourceVarianceX") num(c.sourceVariance.x);
        else if (key == "sourceVarianceY") num(c.sourceVariance.y);
        else if (key == "startSize") num(c.startSize);
        else if (key == "startSizeVariance") num(c.startSizeVariance);
        else if (key == "endSize") num(c.endSize);
        else if (key == "endSizeVariance") num(c.endSizeVariance);
        else if (key == "startSpin") num(c.startSpin);
        else if (key == "startSpinVariance") num(c.startSpinVariance);
        else if (key == "endSpin") num(c.endSpin);
        else if (key == "endSpinVariance") num(c.endSpinVariance);
        else if (key == "startColor") col(c.startColor);
        else if (key == "startColorVariance") col(c.startColorVariance);
        else if (key == "endColor") col(c.endColor);
        else if (key == "endColorVariance") col(c.endColorVariance);
        else if (key == "blendAdditive") flag(c.blendAdditive);
        else if (key == "positionType") {
            // The kind needs no test: a value that is not a string leaves text empty, which
            // matches no name and ends in the warning.
            if (val.text == "free") c.positionType = PositionType::Free;
            else if (val.text == "relative") c.positionType = PositionType::Relative;
            else if (val.text == "grouped") c.positionType = PositionType::Grouped;
            else WB_LOGW("particles", "particle file %s: unknown positionType '%s'", file.c_str(), val.text.c_str());
        } else {
            WB_LOGD("particles", "particle file %s: unknown key %s ignored", file.c_str(), key.c_str());
        }
    }
    // A negative rate tells initWithConfig to work one out from maxParticles and life.
    if (!rateGiven) c.emissionRate = -1;
    // Written as the last step, so a failed load leaves the caller's config as it was.
    out = c;
    return true;
}

// ---------------------------------------------------------------- system

ParticleSystem* ParticleSystem::create(const std::string& file) {
    ParticleConfig c;
    if (!ParticleConfig::load(file, c)) return nullptr;
    auto* p = new ParticleSystem();
    // The reference from new is held here until the outcome is known: release gives it up on
    // failure, autorelease hands it to the pool on success. A caller that wants to keep the system
    // must retain it or add it to a parent.
    if (!p->initWithConfig(c, file)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    p->trace("create");
    return p;
}

// The name takes the place of a file name in the log lines and traces.
ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& name) {
    auto* p = new ParticleSystem();
    if (!p->initWithConfig(config, name)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    p->trace("create");
    return p;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& file) {
    config_ = config;
    file_ = file;
    // The corrections below go into the system's own copy, not into the caller's config.
    ParticleConfig& c = config_;
    if (c.maxParticles < 0 || c.maxParticles > kMostParticles) {
        WB_LOGW("particles", "%s: maxParticles %d out of 0..%d; clamped", file.c_str(), c.maxParticles, kMostParticles);
        c.maxParticles = std::clamp(c.maxParticles, 0, kMostParticles);
    }
    // Written as a negation so that a NaN life is reported as well.
    if (!(c.life > 0)) WB_LOGW("particles", "%s: life %g is not above 0; nothing will live", file.c_str(), c.life);
    // Any negative duration means endless, and -1 is the one form that is kept.
    if (c.duration < 0 && c.duration != -1) c.duration = -1;
    // The derived rate just keeps the system full: 100 particles living 2 seconds give 50 a
    // second. A life of 0 would divide by zero, so the rate is then 0 and nothing is emitted.
    rate_ = c.emissionRate >= 0 ? c.emissionRate : (c.life > 0 ? c.maxParticles / c.life : 0);
    if (!c.texture.empty()) {
        texture_ = Director::getInstance()->textureCache().addImage(c.texture);
        if (!texture_) WB_LOGW("particles", "%s: picture %s cannot be loaded; a soft dot instead", file.c_str(),
                               c.texture.c_str());
    }
    // If even the dot cannot be made, draw returns early while updates carry on.
    if (!texture_) texture_ = softDot();
    // update emits no more than maxParticles at a time, so emission does not have to move the
    // array to a bigger block.
    particles_.reserve(static_cast<size_t>(c.maxParticles));
    setAnchorPoint({0.5f, 0.5f});
    scheduleUpdate();
    return true;
}

void ParticleSystem::onEnter() {
    // A system taken off with cleanup and put back keeps stepping.
    scheduleUpdate();
    Node::onEnter();
}

void ParticleSystem::trace(const char* op) const {
    Json f = Json::object();
    f.set("file", file_).set("op", op);
    Trace::get().emit("particle", f);
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Living particles vanish at once, unlike in stopSystem, which lets them live out their time.
    particles_.clear();
    trace("reset");
}

void ParticleSystem::stopSystem() {
    // Only emission ends; update goes on ageing and moving what is already there.
    active_ = false;
    emitCounter_ = 0;
    trace("stop");
}

// The birth point in the frame draw will use. Free gives a world point, so particles stay behind
// when the node moves. Relative gives the node's place in its parent, so they follow the parent
// but not the node. Grouped gives the anchor in the node's own space, so they move with the node:
// size 200 by 100 with a centred anchor gives (100, 50).
Vec2 ParticleSystem::emitterPoint() const {
    switch (config_.positionType) {
        case ParticleConfig::PositionType::Free: return convertToWorldSpaceAR({0, 0});
        case ParticleConfig::PositionType::Relative: return getPosition();
        case ParticleConfig::PositionType::Grouped: break;
    }
    const Size s = getContentSize();
    const Vec2 a = getAnchorPoint();
    return {a.x * s.width, a.y * s.height};
}

// Draws from the seeded source in a fixed order, which brace lists keep from left to right.
// Reordering the lines gives other particles for the same seed. A particle born dead leaves only
// after its draws, so it uses up the sequence like a living one.
void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Particle p;
    p.life = std::max(0.f, c.life + c.lifeVariance * spread());
    const Vec2 origin = emitterPoint();
    p.pos = {origin.x + c.sourceVariance.x * spread(), origin.y + c.sourceVariance.y * spread()};
    // Angles are in degrees from the x axis: 0 gives a velocity of (speed, 0) and 90 gives (0,
    // speed).
    const float angle = (c.angle + c.angleVariance * spread()) * static_cast<float>(M_PI) / 180.f;
    const float speed = c.speed + c.speedVariance * spread();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size = std::max(0.f, c.startSize + c.startSizeVariance * spread());
    // An end size of -1 means the start size is kept: sizeDelta becomes 0, and no random number is
    // drawn for it.
    const float endSize = c.endSize == -1 ? p.size : std::max(0.f, c.endSize + c.endSizeVariance * spread());
    p.spin = c.startSpin + c.startSpinVariance * spread();
    const float endSpin = c.endSpin + c.endSpinVariance * spread();
    auto channel = [](float v, float var) { return std::clamp(v + var * spread(), 0.f, 1.f); };
    p.color = {channel(c.startColor.r, c.startColorVariance.r), channel(c.startColor.g, c.startColorVariance.g),
               channel(c.startColor.b, c.startColorVariance.b), channel(c.startColor.a, c.startColorVariance.a)};
    const ParticleColor end{channel(c.endColor.r, c.endColorVariance.r), channel(c.endColor.g, c.endColorVariance.g),
                            channel(c.endColor.b, c.endColorVariance.b), channel(c.endColor.a, c.endColorVariance.a)};
    // Goes on counting across resets, as resetSystem leaves it alone.
    ++emitted_;
    if (p.life <= 0) return;  // born dead: it counts, but never shows
    // Changes are stored per second. From size 10 to 30 over 2 seconds is (30 - 10) * 0.5 = 10 a
    // second, so the end value is reached as the life runs out. The return above keeps this from
    // dividing by zero.
    const float inv = 1.f / p.life;
    p.sizeDelta = (endSize - p.size) * inv;
    p.spinDelta = (endSpin - p.spin) * inv;
    p.colorDelta = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};
    particles_.push_back(p);
}

void ParticleSystem::update(float dtf) {
    const double dt = dtf;
    if (active_ && rate_ > 0) {
        // The counter only fills while there is room, so a full system does not
        // burst when particles die.
        const size_t most = static_cast<size_t>(config_.maxParticles);
        // Fractions of a particle carry over between frames: 50 a second over 0.05 s adds 2.5, so
        // two are born and 0.5 stays.
        if (particles_.size() < most) emitCounter_ += rate_ * dt;
        // At most a full system a frame: particles born dead take no room, and a
        // huge rate must not keep one frame emitting for ever.
        for (size_t made = 0; emitCounter_ >= 1 - 1e-9 && particles_.size() < most && made < most; ++made) {
            // The slack of 1e-9 in the loop test is for rounding: ten steps of 0.1 add up to
            // slightly less than 1 in a double and must still give a birth.
            emitOne();
            emitCounter_ -= 1;
        }
        // At most one birth is carried on. If the system fills up with 7.5 on the counter, 1
        // remains and the rest is dropped. The lower bound removes the tiny negative remainder the
        // slack can leave.
        emitCounter_ = std::clamp(emitCounter_, 0.0, 1.0);
    }
    if (active_) {
        elapsed_ += dt;
        // Tested after emission, so a duration of 0 still emits during one update. Negative
        // durations never end here.
        if (config_.duration >= 0 && elapsed_ >= config_.duration - kTimeEpsilon) {
            active_ = false;
            emitCounter_ = 0;
        }
    }
    const float fdt = dtf;
    // Particles born in this update are stepped in the same pass, so one whose life is no longer
    // than the frame is gone before it is drawn.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= fdt;
        if (p.life <= 0) {
            // The last particle fills the gap, which is cheap but does not keep the order. i stays
            // put so that the moved one gets its step too, and p must not be used after pop_back.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already acts in the first step: from rest,
        // with -100 and 0.1 s, velocity becomes -10 and the particle moves by -1.
        p.velocity += config_.gravity * fdt;
        p.pos += p.velocity * fdt;
        p.size = std::max(0.f, p.size + p.sizeDelta * fdt);
        p.spin += p.spinDelta * fdt;
        // Channels may drift slightly outside 0..1 through rounding; draw clamps them when it
        // makes bytes.
        p.color.r += p.colorDelta.r * fdt;
        p.color.g += p.colorDelta.g * fdt;
        p.color.b += p.colorDelta.b * fdt;
        p.color.a += p.colorDelta.a * fdt;
        ++i;
    }
}

void ParticleSystem::draw(RenderBackend& r, const AffineTransform& world) {
    if (particles_.empty() || !texture_) return;
    // Each particle's position lives in the frame its position type names.
    AffineTransform frame = world;
    // Free positions are already world coordinates and need no transform. For Relative, the
    // inverse cancels the node's own part of world and leaves the parent's. Grouped uses world as
    // it is.
    if (config_.positionType == ParticleConfig::PositionType::Free)
        frame = AffineTransform::identity();
    else if (config_.positionType == ParticleConfig::PositionType::Relative)
        frame = world * nodeToParentTransform().inverse();
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    // Clearing keeps the capacity, so the buffers are reused from frame to frame.
    vertices_.clear();
    indices_.clear();
    // Rounds, then clamps, so 1.2 gives 306 and ends at 255 instead of wrapping around in the
    // cast.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L)); };
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // The node's colour multiplies the particle's: 0.5 under a tint of 128 gives 0.5 * 128 /
        // 255, about 0.251, which is byte 64. Opacity scales alpha alone.
        const Color4B col(byte(p.color.r * tint.r / 255.f), byte(p.color.g * tint.g / 255.f),
                          byte(p.color.b * tint.b / 255.f), byte(p.color.a * opacity));
        if (col.a == 0) continue;
        // Applied from right to left: the quad turns about its own centre, moves to the particle's
        // place, then goes through the frame.
        const AffineTransform t = frame * AffineTransform::translation(p.pos.x, p.pos.y) *
                                  AffineTransform::rotation(p.spin);
        const float h = p.size / 2;
        const Vec2 bl = t.apply({-h, -h}), br = t.apply({h, -h}), tr = t.apply({h, h}), tl = t.apply({-h, h});
        const int base = static_cast<int>(vertices_.size());
        // The bottom corners take v = 1 and the top ones v = 0, so the picture's first row is at
        // the top.
        vertices_.push_back({bl.x, bl.y, col, 0, 1});
        vertices_.push_back({br.x, br.y, col, 1, 1});
        vertices_.push_back({tr.x, tr.y, col, 1, 0});
        vertices_.push_back({tl.x, tl.y, col, 0, 0});
        // Two triangles share the diagonal from bottom left to top right. Indices count on from
        // base, so the second quad gives 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    // Particles may exist and yet all be skipped for having no size or no alpha.
    if (indices_.empty()) return;
    // The whole system goes out in one call, which works because its particles share one texture
    // and one blend mode.
    r.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                    static_cast<int>(indices_.size()), config_.blendAdditive ? BlendMode::Additive : BlendMode::Normal);
}

}  // namespace engine
