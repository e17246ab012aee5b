/*
 * Plays key-framed animation on a tree of nodes. A driver action running on the node calls step,
 * which turns seconds into frames, handles looping and ending, and has apply write each acting
 * track to its target through applyTrack. attach resolves track paths to weak node references; a
 * frame chosen earlier is only recorded and shows once a node is attached. lastSegment_ remembers
 * what each track last wrote, so held values are not written again. A shared list of bindings
 * keeps a timeline alive while its node lives.
 */
#include "engine/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/trace.h"

namespace engine {

namespace {

// Measured in frames. Summed time steps can land just short of a key, so 9.9999999 counts as frame
// 10.
constexpr double kFrameEpsilon = 1e-6;

// Timelines that run on a node stay alive as long as that node, so that game
// code may keep plain pointers to them. Dead nodes are swept on the next bind.
struct Binding {
    WeakRef<Node> node;
    RefPtr<Timeline> timeline;
};
std::vector<Binding>& bindings() {
    static auto* v = new std::vector<Binding>();  // never freed: it outlives every scene
    return *v;
}
// Erasing a binding gives up its timeline reference, which may destroy the timeline if nothing
// else holds it.
void sweepBindings() {
    auto& v = bindings();
    v.erase(std::remove_if(v.begin(), v.end(), [](const Binding& b) { return !b.node; }), v.end());
}

// These three switch at their key frame and hold; there is no useful halfway value between two
// pictures or visibility states.
bool tweened(TrackProperty p) {
    return p != TrackProperty::Visible && p != TrackProperty::File && p != TrackProperty::Z;
}

// Clamping matters because an overshooting ease can leave the byte range: 260.3 becomes 255, while
// a bare cast of 260 would wrap to 4.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// -1 before the first key frame, else the last key frame at or before t.
int segmentAt(const TimelineTrack& tr, double t) {
    // The track needs at least one key frame, and they must be in ascending order. With keys at 5,
    // 10 and 20, t = 3 gives -1, t = 10 gives 1 and t = 25 gives 2. Of two keys on the same frame,
    // the later one wins.
    const auto& f = tr.frames;
    if (t < f.front().frame - kFrameEpsilon) return -1;
    int i = 0;
    while (i + 1 < static_cast<int>(f.size()) && t >= f[i + 1].frame - kFrameEpsilon) ++i;
    return i;
}

// Before the first key and after the last there is no pair to blend, so the value is held.
bool isTween(const TimelineTrack& tr, int seg) {
    return seg >= 0 && seg + 1 < static_cast<int>(tr.frames.size()) && !tr.frames[seg].step && tweened(tr.property);
}

// A track acts on a frame range when its key frames reach into it; other tracks
// leave their nodes to game code while that range plays.
bool actsIn(const TimelineTrack& tr, int from, int to) {
    // Keys at 40 and 60 act in the range 50 to 55, although neither lies inside it, but not in 0
    // to 30.
    return tr.frames.front().frame <= to && tr.frames.back().frame >= from;
}

void applyTrack(const TimelineTrack& tr, int seg, double t, Node* n, const std::string& file) {
    const auto& f = tr.frames;
    // Before the first key frame (seg -1) the first key's value is shown.
    const TimelineKeyFrame& k = f[seg < 0 ? 0 : seg];
    float v[3] = {k.value[0], k.value[1], k.value[2]};
    if (isTween(tr, seg)) {
        const TimelineKeyFrame& next = f[seg + 1];
        const double span = next.frame - k.frame;
        // Halfway from key 10 to key 20, a linear ease takes 0 to 100 as 50. The clamp absorbs a t
        // that lies up to kFrameEpsilon before the key, and the span test avoids dividing by zero.
        const double p = span > 0 ? easeValue(k.ease, std::clamp((t - k.frame) / span, 0.0, 1.0)) : 1.0;
        for (int i = 0; i < 3; ++i) v[i] = static_cast<float>(k.value[i] + (next.value[i] - k.value[i]) * p);
    }
    switch (tr.property) {
        case TrackProperty::Position: n->setPosition(v[0], v[1]); break;
        case TrackProperty::Scale: n->setScale(v[0], v[1]); break;
        case TrackProperty::Rotation: n->setRotation(v[0]); break;
        case TrackProperty::Opacity: n->setOpacity(toByte(v[0])); break;
        case TrackProperty::Color: n->setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2]))); break;
        case TrackProperty::Visible: n->setVisible(v[0] != 0); break;
        case TrackProperty::Z: n->setLocalZOrder(clampedWhole(v[0], -(1 << 20), 1 << 20)); break;
        case TrackProperty::File:
            if (auto* s = dynamic_cast<Sprite*>(n)) {
                // A restart makes every acting track write again, so this comparison spares
                // setting a picture the sprite already reports.
                if (s->getFile() != k.text && !s->setTexture(k.text))
                    WB_LOGW("timeline", "%s: picture %s for %s cannot be loaded", file.c_str(), k.text.c_str(),
                            tr.node.c_str());
            } else {
                WB_LOGW("timeline", "%s: track 'file' on %s, which is not a sprite", file.c_str(), tr.node.c_str());
            }
            break;
    }
}

}  // namespace

const char* trackPropertyName(TrackProperty p) {
    switch (p) {
        case TrackProperty::Position: return "position";
        case TrackProperty::Scale: return "scale";
        case TrackProperty::Rotation: return "rotation";
        case TrackProperty::Opacity: return "opacity";
        case TrackProperty::Color: return "color";
        case TrackProperty::Visible: return "visible";
        case TrackProperty::File: return "file";
        case TrackProperty::Z: return "z";
    }
    return "?";
}

// ---------------------------------------------------------------- driver

// The action that steps a timeline on its node. Only the newest driver of a
// timeline steps it; an older one finishes at its next step.
class TimelineDriver : public Action {
public:
    explicit TimelineDriver(Timeline* t) : timeline_(t) {}
    // The reference held here keeps the timeline valid for this call. After stop, or once a newer
    // driver has taken over, detach does nothing.
    ~TimelineDriver() override { timeline_->detach(this); }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        timeline_->attach(this, target);
    }
    void stop() override {
        timeline_->detach(this);
        Action::stop();
    }
    double advance(double dt) override {
        // A displaced driver returns all of dt; the current one returns 0 even when paused or at
        // the end, because step deals with those states itself.
        if (isDone()) return dt;
        timeline_->step(dt);
        return 0;
    }
    // Reaching the last frame does not finish the action, so a later play can reuse the driver. It
    // also reads as done until startWithTarget has attached it.
    bool isDone() const override { return timeline_->driver_ != this; }
    // The clone drives the same timeline, not a copy, so starting it displaces this driver.
    ActionPtr clone() const override { return timeline_->driver(); }
    double duration() const override { return INFINITY; }

private:
    RefPtr<Timeline> timeline_;
};

// ---------------------------------------------------------------- data

const TimelineAnimation* TimelineData::find(const std::string& name) const {
    for (auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// ---------------------------------------------------------------- timeline

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    // data_ is therefore never null, and the other methods use it unchecked.
    if (!data) data = std::make_shared<TimelineData>();
    auto* t = new Timeline(std::move(data));
    t->autorelease();
    return t;
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {
    end_ = data_->duration;
    // segmentAt returns -1 or more, so -2 matches no segment and forces the next apply to write
    // the track.
    lastSegment_.assign(data_->tracks.size(), -2);
}

Timeline::~Timeline() = default;

ActionPtr Timeline::driver() { return std::make_unique<TimelineDriver>(this); }

void Timeline::runOn(Node* node) {
    if (!node) {
        WB_LOGW("timeline", "%s: runOn without a node", data_->file.c_str());
        return;
    }
    node->runAction(driver());
}

void Timeline::attach(Action* driver, Node* node) {
    // From here on an earlier driver reports itself done and can no longer step or detach this
    // timeline.
    driver_ = driver;
    // Running again on the same node keeps the targets already found, so paths are not looked up
    // again.
    if (node != node_.get()) {
        node_ = WeakRef<Node>(node);
        bindTracks(node);
        sweepBindings();
        auto& v = bindings();
        // One binding per timeline: moving to another node ends the tie to the old one. The
        // calling driver holds its own reference, so this cannot destroy the timeline midway.
        v.erase(std::remove_if(v.begin(), v.end(), [this](const Binding& b) { return b.timeline.get() == this; }),
                v.end());
        v.push_back({WeakRef<Node>(node), RefPtr<Timeline>(this)});
    }
    // A frame chosen before the timeline had a node shows now.
    if (shown_) {
        // On an unchanged node bindTracks did not run, and held tracks would otherwise be skipped
        // as already written.
        std::fill(lastSegment_.begin(), lastSegment_.end(), -2);
        apply();
    }
}

void Timeline::detach(Action* driver) {
    // A displaced driver that is destroyed late must not halt playback under its successor.
    if (driver_ != driver) return;
    driver_ = nullptr;
    playing_ = false;  // it stopped with its node
}

void Timeline::bindTracks(Node* root) {
    targets_.clear();
    targets_.reserve(data_->tracks.size());
    for (auto& tr : data_->tracks) {
        // An empty path means the root itself. A missing node still gets a null entry, since
        // targets_ and the tracks share their indices.
        Node* n = tr.node.empty() ? root : root->findByPath(tr.node);
        if (!n)
            WB_LOGW("timeline", "%s: no node '%s' below '%s'; its %s track is skipped", data_->file.c_str(),
                    tr.node.c_str(), root->getName().c_str(), trackPropertyName(tr.property));
        targets_.emplace_back(n);
    }
    std::fill(lastSegment_.begin(), lastSegment_.end(), -2);
}

// Without a living node nothing happens here; the recorded state waits for runOn.
void Timeline::ensureDriver() {
    if (driver_) return;
    if (Node* n = node_.get()) n->runAction(driver());
}

void Timeline::start(int from, int to, double at, bool loop, const std::string& name) {
    start_ = from;
    end_ = to;
    // Needs from <= to. In the range 0 to 120, a requested frame 500 starts at 120.
    time_ = std::clamp(at, static_cast<double>(from), static_cast<double>(to));
    loop_ = loop;
    playing_ = true;
    paused_ = false;
    shown_ = true;
    // An empty name, as the goto methods pass, means no end callback is called.
    current_ = name;
    ++generation_;
    std::fill(lastSegment_.begin(), lastSegment_.end(), -2);
    ensureDriver();
    apply();
}

void Timeline::play(const std::string& name, bool loop) {
    const TimelineAnimation* a = data_->find(name);
    Node* n = node_.get();
    if (!a) {
        // A hint looped again and again would repeat the line: once a name is enough.
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
            reportedMissing_.push_back(name);
            WB_LOGW("timeline", "%s: no animation '%s' (node %s)", data_->file.c_str(), name.c_str(),
                    n ? n->getName().c_str() : "none");
        }
        return;
    }
    Json f = Json::object();
    f.set("node", n ? n->getName() : std::string()).set("anim", name).set("loop", loop);
    Trace::get().emit("anim", f);
    const TimelineAnimation anim = *a;
    start(anim.start, anim.end, anim.start, loop, anim.name);
}

void Timeline::gotoFrameAndPause(int frame) {
    start(0, data_->duration, frame, false, "");
    // start has already applied the frame if a node is bound. With playing_ off, resume will not
    // move it on.
    playing_ = false;
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) { start(0, data_->duration, frame, loop, ""); }

void Timeline::resume() {
    paused_ = false;
    if (playing_) ensureDriver();
}

int Timeline::getCurrentFrame() const { return static_cast<int>(std::floor(time_ + kFrameEpsilon)); }

void Timeline::setAnimationEndCallback(const std::string& name, std::function<void()> fn) {
    auto it = std::find_if(endCallbacks_.begin(), endCallbacks_.end(), [&](auto& p) { return p.first == name; });
    if (!fn) {
        if (it != endCallbacks_.end()) endCallbacks_.erase(it);
        return;
    }
    // An unknown name is only reported; its callback is stored all the same.
    if (!data_->find(name))
        WB_LOGW("timeline", "%s: end callback for unknown animation '%s'", data_->file.c_str(), name.c_str());
    if (it != endCallbacks_.end())
        it->second = std::move(fn);
    else
        endCallbacks_.emplace_back(name, std::move(fn));
}

void Timeline::apply() {
    const auto& tracks = data_->tracks;
    if (targets_.size() != tracks.size()) return;  // not bound yet
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& tr = tracks[i];
        Node* n = targets_[i].get();
        if (!n || !actsIn(tr, start_, end_)) continue;
        const int seg = segmentAt(tr, time_);
        // A held value is written once on entering its segment, leaving game code free to change
        // the property until the next key. Tweens are written on each call.
        if (seg == lastSegment_[i] && !isTween(tr, seg)) continue;
        lastSegment_[i] = seg;
        applyTrack(tr, seg, time_, n, data_->file);
    }
}

void Timeline::step(double dt) {
    if (!playing_ || paused_ || dt <= 0) return;
    RefPtr<Timeline> hold(this);  // a callback may drop the last other reference
    // Half a second at 30 fps moves 15 frames.
    time_ += dt * data_->fps;
    bool reachedEnd = false;
    const double len = end_ - start_;
    if (time_ >= end_ - kFrameEpsilon) {
        if (loop_ && len > 0) {
            // With a range of 10 to 30 and time 55, two passes of 20 are removed, leaving 15.
            // Several passes in one step still give a single end callback.
            const double passes = std::floor((time_ - start_ + kFrameEpsilon) / len);
            time_ -= passes * len;
            reachedEnd = true;
        } else if (loop_) {
            // A loop without length would divide by zero above; it stays on its frame and reports
            // no end.
            time_ = start_;
        } else {
            time_ = end_;
            playing_ = false;
            reachedEnd = true;
        }
    }
    // Applied before the callback, so that the callback sees the final frame and anything it
    // starts is not overwritten.
    apply();
    if (!reachedEnd || current_.empty()) return;
    for (auto& [name, fn] : endCallbacks_) {
        if (name != current_) continue;
        auto call = fn;  // the callback may replace itself
        call();
        // The callback may add or remove entries, so the loop must not continue over the list.
        break;
    }
}

// ---------------------------------------------------------------- eases

bool easeFromName(const std::string& name, Ease& out) {
    static const std::pair<const char*, Ease> kNames[] = {
        {"linear", Ease::Linear},         {"sineIn", Ease::SineIn},         {"sineOut", Ease::SineOut},
        {"sineInOut", Ease::SineInOut},   {"quadIn", Ease::QuadIn},         {"quadOut", Ease::QuadOut},
        {"quadInOut", Ease::QuadInOut},   {"cubicIn", Ease::CubicIn},       {"cubicOut", Ease::CubicOut},
        {"cubicInOut", Ease::CubicInOut}, {"quartIn", Ease::QuartIn},       {"quartOut", Ease::QuartOut},
        {"quartInOut", Ease::QuartInOut}, {"expoIn", Ease::ExpoIn},         {"expoOut", Ease::ExpoOut},
        {"expoInOut", Ease::ExpoInOut},   {"circIn", Ease::CircIn},         {"circOut", Ease::CircOut},
        {"circInOut", Ease::CircInOut},   {"backIn", Ease::BackIn},         {"backOut", Ease::BackOut},
        {"backInOut", Ease::BackInOut},   {"bounceIn", Ease::BounceIn},     {"bounceOut", Ease::BounceOut},
        {"bounceInOut", Ease::BounceInOut}, {"elasticIn", Ease::ElasticIn}, {"elasticOut", Ease::ElasticOut},
        {"elasticInOut", Ease::ElasticInOut},
    };
    for (auto& [n, e] : kNames)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

}  // namespace engine
