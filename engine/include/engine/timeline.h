#pragma once
// Timelines: the key-framed animations of a scene file, run on the node tree
// loaded from the same file.
//
//   Node* scene = SceneFile::createNode("awake.csb");
//   Timeline* tl = SceneFile::createTimeline("awake.csb");
//   tl->runOn(scene);            // an action on that node: it stops with it
//   tl->play("alarmAni", true);  // looping; play("btnCome", false) runs once
//
// A timeline is a Ref. Once it runs on a node it stays alive for as long as that
// node does, so the raw pointer the game keeps is good even after the node's
// actions were stopped; playing again puts it back on the node.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {

enum class TrackProperty { Position, Scale, Rotation, Opacity, Color, Visible, File, Z };

struct TimelineKeyFrame {
    int frame = 0;
    float value[3] = {0, 0, 0};  // x y | sx sy | deg | opacity | r g b | visible | z
    std::string text;            // File
    bool step = false;           // holds until the next key frame
    Ease ease = Ease::Linear;
};

struct TimelineTrack {
    std::string node;  // path of names below the timeline's node; "" is that node itself
    TrackProperty property = TrackProperty::Position;
    std::vector<TimelineKeyFrame> frames;  // sorted by frame, never empty
};

struct TimelineAnimation {
    std::string name;
    int start = 0, end = 0;  // both included
};

struct TimelineData {
    std::string file;  // where it came from, for log lines
    double fps = 60;
    int duration = 0;  // the last frame
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineTrack> tracks;

    const TimelineAnimation* find(const std::string& name) const;
};

class Timeline : public Ref {
public:
    static Timeline* create(std::shared_ptr<const TimelineData> data);

    // Binds the tracks to node's tree and adds the timeline's driver to node's
    // actions (replacing a driver it already had elsewhere). Same as
    // node->runAction(timeline->driver()).
    void runOn(Node* node);
    // The action that steps this timeline. Only the newest driver steps it.
    ActionPtr driver();
    // The node the timeline runs on (null before runOn or once that node is gone).
    Node* getNode() const { return node_.get(); }

    // Plays a named animation from its first frame. Unknown names log and change
    // nothing. Traced as "anim" {node, anim, loop}.
    void play(const std::string& name, bool loop);
    bool hasAnimation(const std::string& name) const { return data_->find(name) != nullptr; }
    // Shows the whole timeline's state at a frame and stops there.
    void gotoFrameAndPause(int frame);
    // Plays the whole timeline (0 … duration) from a frame.
    void gotoFrameAndPlay(int frame, bool loop);
    void pause() { paused_ = true; }
    void resume();
    bool isPlaying() const { return playing_ && !paused_ && driver_ != nullptr; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const;
    double getCurrentTime() const { return time_; }  // in frames, with the fraction
    const std::string& getCurrentAnimationName() const { return current_; }
    int getDuration() const { return data_->duration; }
    double getFps() const { return data_->fps; }
    const TimelineData& data() const { return *data_; }

    // Called each time the named animation reaches its end frame: once when
    // played once, at the end of every pass when looping. Runs only while the
    // timeline steps on a live node. An empty function removes the callback.
    void setAnimationEndCallback(const std::string& name, std::function<void()> fn);

protected:
    ~Timeline() override;

private:
    friend class TimelineDriver;
    explicit Timeline(std::shared_ptr<const TimelineData> data);
    void attach(Action* driver, Node* node);
    void detach(Action* driver);
    void step(double dt);
    void start(int from, int to, double at, bool loop, const std::string& name);
    void apply();
    void bindTracks(Node* root);
    void ensureDriver();

    std::shared_ptr<const TimelineData> data_;
    WeakRef<Node> node_;
    Action* driver_ = nullptr;
    std::vector<WeakRef<Node>> targets_;  // one per track
    std::vector<int> lastSegment_;        // per track; held values are set once
    std::vector<std::pair<std::string, std::function<void()>>> endCallbacks_;

    int start_ = 0, end_ = 0;
    double time_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool shown_ = false;  // a frame has been chosen (by play or goto)
    unsigned generation_ = 0;
    std::string current_;
    std::vector<std::string> reportedMissing_;  // animations asked for and not there, logged once
};

// The property's name as scene files spell it ("position", "color" ...).
const char* trackPropertyName(TrackProperty p);

// Ease by the names used in scene files ("sineInOut", "backOut" ...). False when
// the name is unknown.
bool easeFromName(const std::string& name, Ease& out);

}  // namespace engine
