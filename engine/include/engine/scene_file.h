#pragma once
// Scene files (".csb", JSON; the format is in docs/scene-format.md). The game
// loads each file twice: once as a node tree and once as the timeline it then
// runs on that tree.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/timeline.h"

namespace engine {

class SceneFile {
public:
    // The node tree of a scene file, found through the search paths; autoreleased.
    // Null (and a log line naming the file and the parser's message) when the file
    // is missing or not valid JSON. Bad parts inside a valid file log and are
    // skipped or left at their defaults.
    static Node* createNode(const std::string& file);
    // A fresh timeline of the file (each call has its own play state), not yet
    // running on any node; autoreleased. A file without a timeline gives an empty
    // one. Null (and a log line) when the file is missing or not valid JSON.
    static Timeline* createTimeline(const std::string& file);
    // Only the timeline's data, parsed; shared by timelines made from it.
    static std::shared_ptr<const TimelineData> loadTimelineData(const std::string& file);
    // Parsed files are kept for the next scene that reads them; this forgets them all
    // (a fresh engine in a test starts as cold as a fresh process).
    static void forgetParsedFiles();
};

}  // namespace engine
