/*
 * Turns JSON scene files into node trees and timeline data. Both paths go through loadDocument,
 * which keeps recently parsed files in a shared list ordered by last use. For nodes, a Reader
 * walks the tree from the root and starts another Reader for each file a ref node names. For
 * timelines, readTimeline checks animations and tracks and the result is stored beside the parsed
 * document. Faults inside a file are logged and skipped or replaced by defaults, so one bad entry
 * does not cost the rest of the scene.
 */
#include "engine/scene_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace engine {

namespace {

// Counts the files on the reader's stack, the outermost one included, so a chain of 32 files loads
// and a ref to a 33rd is refused.
constexpr int kMaxRefDepth = 32;
// Frame numbers and z orders beyond these are faults in the file, not art.
constexpr int kMostFrame = 1 << 24;
// A z beyond this is clamped into range, while a frame number beyond kMostFrame makes its
// animation or key frame be skipped.
constexpr int kMostZ = 1 << 20;

// The documents parsed last, by full path, up to a budget of file text: a scene is
// read for its node tree and then for its timelines, and an activity played again
// reads the same files (a screen with its characters and panels is eight or more
// files, so a count of files would have each replay push out what it needs next). A
// file changed on disk since (modification time, size) is read again.
struct ParsedDocument {
    std::string full;
    // The stamp of the file as it was just before its text was read. size also serves as the
    // entry's weight in the budget.
    long long mtimeNs = 0, size = -1;
    Json doc;
    std::shared_ptr<const TimelineData> timeline;  // read from doc on first need
};
constexpr long long kKeptDocumentBytes = 256 * 1024;  // the largest activity's files are 150 KB
std::deque<ParsedDocument>& parsedDocuments() {
    static std::deque<ParsedDocument> docs;
    return docs;
}

std::shared_ptr<TimelineData> readTimeline(const Json& t, const std::string& file);

// Reads and parses a scene file; logs the file and the reason when it cannot. The
// document's entry in the kept list is given through kept (null when it is not kept).
Json loadDocument(const std::string& file, std::string* fullPath, ParsedDocument** kept = nullptr) {
    // Cleared before anything can fail, so each early return leaves the caller with null.
    if (kept) *kept = nullptr;
    const std::string full = Files::get().fullPathFor(file);
    if (full.empty()) {
        WB_LOGW("scene", "scene file %s: not found", file.c_str());
        return {};
    }
    struct stat st{};
    // When stat fails the document is neither looked up nor stored, because without a stamp a
    // later change on disk could not be noticed.
    const bool stamped = stat(full.c_str(), &st) == 0;
    const long long mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    auto& docs = parsedDocuments();
    Json doc;
    for (auto it = docs.begin(); it != docs.end(); ++it)
        if (stamped && it->full == full && it->mtimeNs == mtimeNs && it->size == static_cast<long long>(st.st_size)) {
            if (it != docs.begin()) {  // the most recently used first
                // Moved out before the erase destroys the slot. The erase and push_front also
                // invalidate the loop's iterator, which is fine only because the loop breaks right
                // after.
                ParsedDocument d = std::move(*it);
                docs.erase(it);
                docs.push_front(std::move(d));
            }
            doc = docs.front().doc;
            break;
        }
    if (!doc) {
        auto text = Files::get().readText(full);
        if (!text) {
            WB_LOGW("scene", "scene file %s: cannot be read", file.c_str());
            return {};
        }
        std::string err;
        doc = Json::parse(*text, &err);
        if (!doc) {
            WB_LOGW("scene", "scene file %s: not valid JSON: %s", file.c_str(), err.c_str());
            return {};
        }
        if (stamped) {
            // Drops the entry with the outdated stamp, so a path has at most one entry.
            std::erase_if(docs, [&](const ParsedDocument& d) { return d.full == full; });
            docs.push_front({full, mtimeNs, static_cast<long long>(st.st_size), doc, nullptr});
            long long bytes = 0;
            for (auto& d : docs) bytes += d.size;
            // Drops the least recently used from the back. With a budget of 262144 and sizes
            // 100000 (new), 120000 and 90000, the sum 310000 is too much; without the last it is
            // 220000 and the loop ends. The new entry itself is spared here.
            while (docs.size() > 1 && bytes > kKeptDocumentBytes) {
                bytes -= docs.back().size;
                docs.pop_back();
            }
            // A file larger than the whole budget is not kept; the caller still gets its document,
            // with kept left null.
            if (docs.front().size > kKeptDocumentBytes) docs.pop_front();
        }
    }
    if (!json_is_object(doc.get())) {
        WB_LOGW("scene", "scene file %s: not valid: the top level is not an object", file.c_str());
        return {};
    }
    // A file without a version counts as version 1. Another version is only warned about and then
    // read by the same rules.
    const double version = doc.num("version", 1);
    if (version != 1) WB_LOGW("scene", "scene file %s: version %g, reading it as version 1", file.c_str(), version);
    if (fullPath) *fullPath = full;
    // The pointer leads into the deque, so it is good only until the next load or
    // forgetParsedFiles changes the list. Comparing the JSON pointers makes sure that the entry
    // holds the very document being returned.
    if (kept && !docs.empty() && docs.front().full == full && docs.front().doc.get() == doc.get()) *kept = &docs.front();
    return doc;
}

// Reads the nodes of one file. A ref gets its own Reader with a copy of the stack plus the inner
// path, so the stack holds just the chain of files above a node, and two sibling refs to the same
// file are no cycle.
struct Reader {
    std::string file;                // for log lines
    std::vector<std::string> stack;  // full paths of the files being read (cycle check)

    // The check for a finite value comes after the narrowing, so a number too large for a float,
    // such as 1e300, is refused as well. out may have been written even when the result is false;
    // callers use it only on true.
    bool number(json_t* v, float& out) const {
        if (!json_is_number(v)) return false;
        out = static_cast<float>(json_number_value(v));
        return std::isfinite(out);
    }

    // [a, b] or, when single is allowed, one number for both.
    bool pair(const Json& o, const char* key, const std::string& who, float& a, float& b, bool single = false) const {
        // A missing key returns false without a log line, and the node keeps its value. Only a key
        // that is present but malformed is logged. scalar and flag work the same way.
        json_t* v = json_object_get(o.get(), key);
        if (!v) return false;
        if (single && number(v, a)) {
            b = a;
            return true;
        }
        if (json_is_array(v) && json_array_size(v) == 2 && number(json_array_get(v, 0), a) &&
            number(json_array_get(v, 1), b))
            return true;
        WB_LOGW("scene", "scene file %s: node '%s': bad %s", file.c_str(), who.c_str(), key);
        return false;
    }

    bool scalar(const Json& o, const char* key, const std::string& who, float& out) const {
        json_t* v = json_object_get(o.get(), key);
        if (!v) return false;
        if (number(v, out)) return true;
        WB_LOGW("scene", "scene file %s: node '%s': bad %s", file.c_str(), who.c_str(), key);
        return false;
    }

    bool flag(const Json& o, const char* key, const std::string& who, bool& out) const {
        json_t* v = json_object_get(o.get(), key);
        if (!v) return false;
        if (json_is_boolean(v)) {
            out = json_is_true(v);
            return true;
        }
        WB_LOGW("scene", "scene file %s: node '%s': %s is not true or false", file.c_str(), who.c_str(), key);
        return false;
    }

    // Does not log; the caller does, as it knows the node's name.
    bool color(json_t* v, float out[3]) const {
        if (!json_is_array(v) || json_array_size(v) != 3) return false;
        for (size_t i = 0; i < 3; ++i)
            if (!number(json_array_get(v, i), out[i])) return false;
        return true;
    }

    // Sets the properties the object names; the others keep the node's values.
    void applyProperties(Node* n, const Json& o, bool sized) const {
        // Taken before setName, so the log lines of an unnamed ref show the name its inner root
        // brought along.
        const std::string who = o.str("name", n->getName());
        if (json_t* name = json_object_get(o.get(), "name")) {
            if (json_is_string(name))
                n->setName(json_string_value(name));
            else
                WB_LOGW("scene", "scene file %s: a node name is not text", file.c_str());
        }
        float a = 0, b = 0;
        // A tag must be a whole number that fits an int. A bad one is refused and not rounded,
        // since a nearby tag would be a different tag.
        if (json_t* tag = json_object_get(o.get(), "tag")) {
            int t = 0;
            if (json_is_number(tag) && wholeNumber(json_number_value(tag), t))
                n->setTag(t);
            else
                WB_LOGW("scene", "scene file %s: node '%s': bad tag", file.c_str(), who.c_str());
        }
        // sized is false for a sprite that has a texture, so a size in the file does not override
        // the one the picture gave.
        if (sized && pair(o, "size", who, a, b)) n->setContentSize(Size(a, b));
        if (pair(o, "position", who, a, b)) n->setPosition(a, b);
        if (pair(o, "anchor", who, a, b)) n->setAnchorPoint({a, b});
        if (pair(o, "scale", who, a, b, true)) n->setScale(a, b);
        if (scalar(o, "rotation", who, a)) n->setRotation(a);
        bool f = false;
        if (flag(o, "visible", who, f)) n->setVisible(f);
        // Clamped before the cast, because an int of 300 put into a uint8_t would become 44, a
        // faint node where a solid one was asked for.
        if (scalar(o, "opacity", who, a)) n->setOpacity(static_cast<uint8_t>(clampedWhole(a, 0, 255)));
        if (json_t* c = json_object_get(o.get(), "color")) {
            float rgb[3];
            if (color(c, rgb))
                n->setColor(Color3B(static_cast<uint8_t>(clampedWhole(rgb[0], 0, 255)),
                                    static_cast<uint8_t>(clampedWhole(rgb[1], 0, 255)),
                                    static_cast<uint8_t>(clampedWhole(rgb[2], 0, 255))));
            else
                WB_LOGW("scene", "scene file %s: node '%s': bad color", file.c_str(), who.c_str());
        }
        if (scalar(o, "z", who, a)) n->setLocalZOrder(clampedWhole(a, -kMostZ, kMostZ));
        if (scalar(o, "globalZ", who, a)) n->setGlobalZOrder(a);
        if (flag(o, "cascadeOpacity", who, f)) n->setCascadeOpacityEnabled(f);
        if (flag(o, "cascadeColor", who, f)) n->setCascadeColorEnabled(f);
    }

    // Returns a sprite in every case. If the picture fails, an empty sprite takes its place, so
    // the node's name, properties and children stay in the tree.
    Node* makeSprite(const Json& o, const std::string& who) const {
        const std::string pic = o.str("file");
        Sprite* s = nullptr;
        float r[4];
        json_t* rect = json_object_get(o.get(), "rect");
        // r is filled completely only when all four numbers are good, so it is read only under
        // hasRect. With a bad rect the sprite shows the whole picture.
        const bool hasRect = json_is_array(rect) && json_array_size(rect) == 4 && number(json_array_get(rect, 0), r[0]) &&
                             number(json_array_get(rect, 1), r[1]) && number(json_array_get(rect, 2), r[2]) &&
                             number(json_array_get(rect, 3), r[3]);
        if (rect && !hasRect) WB_LOGW("scene", "scene file %s: sprite '%s': bad rect", file.c_str(), who.c_str());
        if (!pic.empty()) s = hasRect ? Sprite::create(pic, Rect(r[0], r[1], r[2], r[3])) : Sprite::create(pic);
        if (!s) {
            if (!pic.empty())
                WB_LOGW("scene", "scene file %s: sprite '%s': picture %s cannot be loaded; the sprite stays empty",
                        file.c_str(), who.c_str(), pic.c_str());
            s = Sprite::createEmpty();
        }
        bool f = false;
        if (flag(o, "flipX", who, f)) s->setFlippedX(f);
        if (flag(o, "flipY", who, f)) s->setFlippedY(f);
        // A missing blend reads as normal, so only a name that is present and unknown gives a
        // warning.
        const std::string blend = o.str("blend", "normal");
        if (blend == "additive")
            s->setBlendMode(BlendMode::Additive);
        else if (blend != "normal")
            WB_LOGW("scene", "scene file %s: sprite '%s': unknown blend '%s'", file.c_str(), who.c_str(), blend.c_str());
        // An empty sprite has no picture to take a size from, so it is the one kind of sprite that
        // accepts the file's size.
        applyProperties(s, o, s->getTexture() == nullptr);
        return s;
    }

    Node* makeParticle(const Json& o, const std::string& who) const {
        const std::string pf = o.str("file");
        Node* n = pf.empty() ? nullptr : ParticleSystem::create(pf);
        if (!n) {
            WB_LOGW("scene", "scene file %s: particle node '%s': particle file '%s' cannot be loaded; a plain node stands in",
                    file.c_str(), who.c_str(), pf.c_str());
            // The plain node still gets the properties below and, in build, the children, so the
            // rest of the subtree appears in its place.
            n = Node::create();
        }
        applyProperties(n, o, true);
        return n;
    }

    // Puts another file's tree in this place. The ref's own properties are applied after those of
    // the inner root and win: an inner position of [10, 20] under a ref with [5, 5] ends at (5,
    // 5), while a scale the ref does not name stays as the inner file set it. The ref's own
    // children are added by build after the inner root's.
    Node* makeRef(const Json& o, const std::string& who) {
        const std::string inner = o.str("file");
        Node* n = nullptr;
        // Cycles are found by full path and not by the name as written. A file that is not found
        // has an empty full path, which matches nothing on the stack, and loadDocument then logs
        // it.
        const std::string full = Files::get().fullPathFor(inner);
        if (inner.empty()) {
            WB_LOGW("scene", "scene file %s: ref '%s' names no file", file.c_str(), who.c_str());
        } else if (std::find(stack.begin(), stack.end(), full) != stack.end()) {
            WB_LOGW("scene", "scene file %s: ref '%s' to %s makes a cycle; refused", file.c_str(), who.c_str(),
                    inner.c_str());
        } else if (stack.size() >= kMaxRefDepth) {
            WB_LOGW("scene", "scene file %s: ref '%s' to %s nests too deep; refused", file.c_str(), who.c_str(),
                    inner.c_str());
        } else {
            std::string innerFull;
            Json doc = loadDocument(inner, &innerFull);
            Json root = doc["root"];
            if (doc && !json_is_object(root.get())) {
                WB_LOGW("scene", "scene file %s: no root node", inner.c_str());
            } else if (doc) {
                // The inner name goes into the new Reader so that faults inside that file are
                // logged under it and not under the outer file.
                Reader sub{inner, stack};
                sub.stack.push_back(innerFull);
                n = sub.build(root);
            }
            if (!n) WB_LOGW("scene", "scene file %s: ref '%s' to %s left empty", file.c_str(), who.c_str(), inner.c_str());
        }
        // Refused, missing and broken files all end here as a plain node.
        if (!n) n = Node::create();
        // Size is allowed here, so a ref can resize even an inner root that is a sprite with a
        // texture.
        applyProperties(n, o, true);
        return n;
    }

    // One node and its subtree; null (logged) when the object is no node.
    Node* build(const Json& o) {
        if (!json_is_object(o.get())) {
            WB_LOGW("scene", "scene file %s: a node is not an object; skipped", file.c_str());
            return nullptr;
        }
        const std::string type = o.str("type");
        const std::string who = o.str("name");
        Node* n = nullptr;
        if (type == "node") {
            n = Node::create();
            applyProperties(n, o, true);
        } else if (type == "sprite") {
            n = makeSprite(o, who);
        } else if (type == "particle") {
            n = makeParticle(o, who);
        } else if (type == "ref") {
            n = makeRef(o, who);
        } else {
            // The children are not looked at in this case: an unknown type drops its whole
            // subtree.
            WB_LOGW("scene", "scene file %s: node '%s' has unknown type '%s'; skipped", file.c_str(), who.c_str(),
                    type.c_str());
            return nullptr;
        }
        json_t* kids = json_object_get(o.get(), "children");
        if (kids && !json_is_array(kids))
            WB_LOGW("scene", "scene file %s: node '%s': children is not a list", file.c_str(), who.c_str());
        if (json_is_array(kids)) {
            size_t i;
            json_t* k;
            // The array owns k and the document outlives this call, so borrowing is enough. A
            // child that cannot be built is left out and its siblings keep their order.
            json_array_foreach(kids, i, k) {
                if (Node* c = build(Json::borrow(k))) n->addChild(c);
            }
        }
        return n;
    }
};

// ---------------------------------------------------------------- timeline

bool readTrackValue(TrackProperty p, json_t* v, TimelineKeyFrame& k) {
    // Same rule as Reader::number: the value must be a number and still finite as a float.
    auto num = [](json_t* j, float& out) {
        if (!json_is_number(j)) return false;
        out = static_cast<float>(json_number_value(j));
        return std::isfinite(out);
    };
    // The length must match exactly. On failure k.value may be half filled, which does no harm
    // because readTimeline drops that key frame.
    auto list = [&](size_t n) {
        if (!json_is_array(v) || json_array_size(v) != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (!num(json_array_get(v, i), k.value[i])) return false;
        return true;
    };
    switch (p) {
        case TrackProperty::Position: return list(2);
        case TrackProperty::Scale:
            // One number stands for both axes: 2 gives (2, 2).
            if (num(v, k.value[0])) {
                k.value[1] = k.value[0];
                return true;
            }
            return list(2);
        case TrackProperty::Color: return list(3);
        case TrackProperty::Rotation:
        case TrackProperty::Opacity:
        case TrackProperty::Z: return num(v, k.value[0]);
        case TrackProperty::Visible:
            if (!json_is_boolean(v)) return false;
            // Visibility shares the float slots with the other properties, as 1 or 0; only File
            // uses text.
            k.value[0] = json_is_true(v) ? 1.f : 0.f;
            return true;
        case TrackProperty::File:
            if (!json_is_string(v)) return false;
            k.text = json_string_value(v);
            return true;
    }
    return false;
}

// Compares with trackPropertyName, so the spelling used in files has a single source. A new
// property needs an entry in this list and a case in readTrackValue, or its tracks are skipped.
bool propertyFromName(const std::string& s, TrackProperty& out) {
    static const TrackProperty all[] = {TrackProperty::Position, TrackProperty::Scale,   TrackProperty::Rotation,
                                        TrackProperty::Opacity,  TrackProperty::Color,   TrackProperty::Visible,
                                        TrackProperty::File,     TrackProperty::Z};
    for (TrackProperty p : all)
        if (s == trackPropertyName(p)) {
            out = p;
            return true;
        }
    return false;
}

// The result is never null: bad parts are logged and left out, and a file without a timeline gives
// empty data.
std::shared_ptr<TimelineData> readTimeline(const Json& t, const std::string& file) {
    auto data = std::make_shared<TimelineData>();
    data->file = file;
    if (!t) return data;
    if (!json_is_object(t.get())) {
        WB_LOGW("scene", "scene file %s: timeline is not an object; empty timeline", file.c_str());
        return data;
    }
    data->fps = t.num("fps", 60);
    // Written as a negation so that NaN fails too; fps <= 0 would let it through.
    if (!(data->fps > 0) || !std::isfinite(data->fps)) {
        WB_LOGW("scene", "scene file %s: bad fps; using 60", file.c_str());
        data->fps = 60;
    }
    // The greatest frame named by an accepted animation or key frame, used as the duration when
    // the file gives none.
    int last = 0;
    size_t i;
    json_t* item;
    // A missing or non-array value has size 0 for the JSON library, so the loop simply does not
    // run.
    json_array_foreach(json_object_get(t.get(), "animations"), i, item) {
        Json a = Json::borrow(item);
        const std::string name = a.str("name");
        if (name.empty() || !a.has("start") || !a.has("end")) {
            WB_LOGW("scene", "scene file %s: animation %zu needs a name, a start and an end; skipped", file.c_str(), i);
            continue;
        }
        TimelineAnimation anim{name, 0, 0};
        // Both ends must be whole frames from 0 to kMostFrame. start may equal end, which makes an
        // animation of a single frame.
        if (!wholeNumber(a.num("start"), anim.start, 0, kMostFrame) ||
            !wholeNumber(a.num("end"), anim.end, 0, kMostFrame) || anim.end < anim.start) {
            WB_LOGW("scene", "scene file %s: animation '%s' has a bad range %g..%g; skipped", file.c_str(),
                    name.c_str(), a.num("start"), a.num("end"));
            continue;
        }
        if (data->find(name)) {
            WB_LOGW("scene", "scene file %s: animation '%s' given twice; the first counts", file.c_str(), name.c_str());
            continue;
        }
        // Done after all the checks, so a skipped animation does not lengthen the timeline.
        last = std::max(last, anim.end);
        data->animations.push_back(anim);
    }
    json_array_foreach(json_object_get(t.get(), "tracks"), i, item) {
        Json tj = Json::borrow(item);
        TimelineTrack tr;
        tr.node = tj.str("node");
        const std::string prop = tj.str("property");
        if (!propertyFromName(prop, tr.property)) {
            WB_LOGW("scene", "scene file %s: track on '%s' has unknown property '%s'; skipped", file.c_str(),
                    tr.node.c_str(), prop.c_str());
            continue;
        }
        size_t j;
        json_t* fj;
        json_array_foreach(json_object_get(tj.get(), "frames"), j, fj) {
            Json f = Json::borrow(fj);
            TimelineKeyFrame k;
            // The default of -1 lies outside the range, so a key frame without a frame number is
            // rejected by the same test.
            if (!wholeNumber(f.num("frame", -1), k.frame, 0, kMostFrame) || !readTrackValue(tr.property, json_object_get(fj, "value"), k)) {
                WB_LOGW("scene", "scene file %s: %s track on '%s': key frame %zu is bad; skipped", file.c_str(),
                        prop.c_str(), tr.node.c_str(), j);
                continue;
            }
            const std::string ease = f.str("ease", "linear");
            if (ease == "step") {
                // A step sets its own flag and leaves ease at its default. An unknown ease is
                // logged, but the key frame is kept.
                k.step = true;
            } else if (!easeFromName(ease, k.ease)) {
                WB_LOGW("scene", "scene file %s: unknown ease '%s'; linear instead", file.c_str(), ease.c_str());
            }
            tr.frames.push_back(std::move(k));
        }
        // An empty track must not get further, since the code below calls back() on its frames.
        if (tr.frames.empty()) {
            WB_LOGW("scene", "scene file %s: %s track on '%s' has no key frames; skipped", file.c_str(), prop.c_str(),
                    tr.node.c_str());
            continue;
        }
        // Files may list key frames in any order: 30, 0, 10 becomes 0, 10, 30, and back() is then
        // the last frame in time. The stable sort keeps key frames of equal number in file order.
        std::stable_sort(tr.frames.begin(), tr.frames.end(),
                         [](const TimelineKeyFrame& a, const TimelineKeyFrame& b) { return a.frame < b.frame; });
        last = std::max(last, tr.frames.back().frame);
        data->tracks.push_back(std::move(tr));
    }
    data->duration = last;
    // A given duration may be shorter or longer than the last frame: with key frames up to 55 and
    // a duration of 90 the result is 90.
    if (t.has("duration") && !wholeNumber(t.num("duration"), data->duration, 0, kMostFrame)) {
        WB_LOGW("scene", "scene file %s: bad timeline duration %g; the last frame instead", file.c_str(),
                t.num("duration"));
        data->duration = last;
    }
    return data;
}

}  // namespace

// Null means that the file could not be loaded or its root could not be made. Failures deeper in
// the tree are logged and still give a node.
Node* SceneFile::createNode(const std::string& file) {
    std::string full;
    Json doc = loadDocument(file, &full);
    if (!doc) return nullptr;
    Json root = doc["root"];
    if (!json_is_object(root.get())) {
        WB_LOGW("scene", "scene file %s: not valid: no root node", file.c_str());
        return nullptr;
    }
    // The stack starts with this file's own path, so a ref that leads back to it is seen as a
    // cycle.
    Reader r{file, {full}};
    Node* n = r.build(root);
    if (!n) WB_LOGW("scene", "scene file %s: the root node cannot be made", file.c_str());
    return n;
}

std::shared_ptr<const TimelineData> SceneFile::loadTimelineData(const std::string& file) {
    ParsedDocument* kept = nullptr;
    Json doc = loadDocument(file, nullptr, &kept);
    if (!doc) return nullptr;
    // Timeline data is never changed once read, so every timeline of a file shares it.
    if (kept && kept->timeline && kept->timeline->file == file) return kept->timeline;
    // Also reached when the kept data was read under another spelling of the path: data->file
    // carries the name that was asked for, so it is read anew and replaces the kept one.
    // readTimeline loads no documents, so kept is still valid afterwards.
    std::shared_ptr<const TimelineData> data = readTimeline(doc["timeline"], file);
    if (kept) kept->timeline = data;
    return data;
}

// Timeline data in use lives on through its shared_ptr; the next load of each file reads the disk
// again.
void SceneFile::forgetParsedFiles() { parsedDocuments().clear(); }

// Null when the file cannot be loaded. A file that merely has no timeline passes empty data on.
Timeline* SceneFile::createTimeline(const std::string& file) {
    auto data = loadTimelineData(file);
    return data ? Timeline::create(std::move(data)) : nullptr;
}

}  // namespace engine
