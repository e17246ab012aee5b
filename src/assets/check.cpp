/*
 * Checks the names in a screen's asset table against the files that engine::Files resolves.
 * checkAll runs checkScreen on each table, which makes one Checker that appends its findings to
 * the result list. For a scene file the Checker parses the JSON, builds a tree of node names with
 * embedded files expanded in place, then looks up the table's node paths and animations. Pictures
 * and particle files named inside scenes are checked while the tree grows. A failure becomes a
 * Problem and the check goes on.
 */
#include "assets/check.h"

#include <jansson.h>

#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string_view>

#include "engine/files.h"

namespace assets {

namespace {

// The keys of a particle file (docs/scene-format.md).
const std::set<std::string> kParticleKeys = {
    "texture", "maxParticles", "emissionRate", "duration", "life", "lifeVariance", "speed",
    "speedVariance", "angle", "angleVariance", "gravityX", "gravityY", "sourceVarianceX",
    "sourceVarianceY", "startSize", "startSizeVariance", "endSize", "endSizeVariance",
    "startSpin", "endSpin", "startColor", "startColorVariance", "endColor", "endColorVariance",
    "blendAdditive", "positionType"};

// A scene file's node tree reduced to what the check needs: names, with `ref` nodes
// replaced by the tree of the file they embed.
struct TreeNode {
    std::string name;
    // Not owned: the parent holds this node in its children. Null at the root, which ends the
    // climb in ancestorsMatch.
    TreeNode* parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;
};

// What load keeps of a scene file once its JSON is released: copies, so nothing here points into
// the document.
struct Loaded {
    std::unique_ptr<TreeNode> root;
    std::vector<std::string> animations;
    std::vector<std::string> trackNodes;
};

// Serves one table. It keeps references to the Files and the result list, so both must outlive it.
class Checker {
public:
    Checker(const std::string& screen, const engine::Files& files, std::vector<Problem>& out)
        : screen_(screen), files_(files), out_(out) {}

    // Problem::describe puts "no" before what, so what is worded as the thing lacking, even for a
    // file that exists: "valid JSON (...)".
    void problem(const std::string& file, const std::string& what, const std::string& name) {
        out_.push_back({screen_, file, what, name});
    }

    // Reads a scene file; null (with a problem noted) when it is missing or not JSON.
    json_t* readJson(const std::string& file, const std::string& askedBy) {
        // A missing file is reported against the file that named it, a broken one against itself.
        // The caller owns the returned document and must json_decref it.
        const std::string full = files_.fullPathFor(file);
        if (full.empty()) {
            problem(askedBy, "scene file", file);
            return nullptr;
        }
        json_error_t err;
        json_t* doc = json_load_file(full.c_str(), 0, &err);
        if (!doc) problem(file, "valid JSON (line " + std::to_string(err.line) + ": " + err.text + ")", file);
        return doc;
    }

    void checkAsset(const std::string& file, const std::string& askedBy, const char* what) {
        if (!files_.exists(file)) problem(askedBy, what, file);
    }

    void checkParticleFile(const std::string& file, const std::string& askedBy) {
        const std::string full = files_.fullPathFor(file);
        if (full.empty()) {
            problem(askedBy, "particle file", file);
            return;
        }
        // Keyed by resolved path, so a particle file reached from several scenes of this screen is
        // parsed and reported once. A missing file returns before this and is noted at each use.
        if (!checkedParticles_.insert(full).second) return;
        pugi::xml_document doc;
        if (!doc.load_file(full.c_str())) {
            problem(file, "valid XML", file);
            return;
        }
        pugi::xml_node dict = doc.child("plist").child("dict");
        if (!dict) {
            problem(file, "<plist><dict>", file);
            return;
        }
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            // A misspelt key would be ignored by the loader and the effect quietly wrong.
            if (!kParticleKeys.count(key.text().get())) problem(file, "such key", key.text().get());
            if (std::string_view(key.text().get()) != "texture") continue;
            // In a plist dict the value element follows its key, hence the next sibling.
            const std::string texture = key.next_sibling().text().get();
            if (!texture.empty() && !files_.exists(texture)) problem(file, "texture", texture);
        }
    }

    // Builds the tree of `node` (a JSON node object) under parent, checking the files its
    // sprites, particles and refs name. `stack` holds the files being expanded (cycles).
    void build(json_t* node, TreeNode* into, const std::string& file, std::vector<std::string>& stack) {
        into->name = strField(node, "name");
        const std::string type = strField(node, "type");
        const std::string named = strField(node, "file");
        if (type == "sprite" && !named.empty()) {
            checkAsset(named, file, "picture");
        } else if (type == "particle" && !named.empty()) {
            checkParticleFile(named, file);
        } else if (type == "ref") {
            expandRef(named, into, file, stack);
        }
        // A ref may have children of its own; they join the embedded ones under the same node.
        // Without "children" the array is null and the loop runs zero times.
        json_t* kids = json_object_get(node, "children");
        size_t i;
        json_t* kid;
        json_array_foreach(kids, i, kid) { addChild(kid, into, file, stack); }
    }

    void addChild(json_t* kid, TreeNode* parent, const std::string& file, std::vector<std::string>& stack) {
        auto child = std::make_unique<TreeNode>();
        child->parent = parent;
        build(kid, child.get(), file, stack);
        parent->children.push_back(std::move(child));
    }

    // A ref keeps its own name; its children come from the referenced file's root.
    void expandRef(const std::string& named, TreeNode* into, const std::string& file,
                   std::vector<std::string>& stack) {
        // Only files still being expanded count, so embedding one file twice side by side is fine.
        // If a.csb embeds b.csb and that embeds a.csb, the stack is {a.csb, b.csb} when a.csb
        // returns; without this test the recursion would not end.
        for (const auto& f : stack) {
            if (f == named) {
                problem(file, "reference without a cycle", named);
                return;
            }
        }
        json_t* doc = readJson(named, file);
        if (!doc) return;
        stack.push_back(named);
        json_t* root = json_object_get(doc, "root");
        size_t i;
        json_t* kid;
        // Passing named as the file makes problems inside the embedded file count against it, not
        // against the scene that embeds it.
        json_array_foreach(json_object_get(root, "children"), i, kid) { addChild(kid, into, named, stack); }
        stack.pop_back();
        json_decref(doc);
    }

    // Null means the file could not be read, which is already noted. Without a root object the
    // tree stays empty but the timeline is still read, so animations can be checked.
    std::unique_ptr<Loaded> load(const std::string& file) {
        json_t* doc = readJson(file, "");
        if (!doc) return nullptr;
        auto loaded = std::make_unique<Loaded>();
        loaded->root = std::make_unique<TreeNode>();
        json_t* root = json_object_get(doc, "root");
        if (!json_is_object(root)) {
            problem(file, "root node", "root");
        } else {
            std::vector<std::string> stack{file};
            build(root, loaded->root.get(), file, stack);
        }
        json_t* timeline = json_object_get(doc, "timeline");
        size_t i;
        json_t* v;
        json_array_foreach(json_object_get(timeline, "animations"), i, v) {
            loaded->animations.push_back(strField(v, "name"));
        }
        json_array_foreach(json_object_get(timeline, "tracks"), i, v) {
            loaded->trackNodes.push_back(strField(v, "node"));
        }
        json_decref(doc);
        return loaded;
    }

    void checkSceneFile(const SceneFileUse& use) {
        auto loaded = load(use.file);
        if (!loaded) return;
        for (const auto& n : use.nodes) {
            if (!findByPath(*loaded->root, n)) problem(use.file, "node", n);
        }
        for (const auto& a : use.animations) {
            bool found = false;
            for (const auto& have : loaded->animations) found = found || have == a;
            if (!found) problem(use.file, "animation", a);
        }
        // A track on a node the tree lacks would silently animate nothing.
        for (const auto& t : loaded->trackNodes) {
            if (!findByPath(*loaded->root, t)) problem(use.file, "node of a timeline track", t);
        }
    }

    // Jansson gives null for a missing key, a non-object or a non-string value; a std::string must
    // not be built from null, so all of these become "".
    static std::string strField(json_t* obj, const char* key) {
        const char* s = json_string_value(json_object_get(obj, key));
        return s ? s : "";
    }

    // The first node below root, depth-first, whose name is the path's last part and whose
    // ancestors (the root included) carry the other parts in order: as the engine finds it.
    // A path starting with "/" is anchored: each name a direct child of the one before,
    // from the root down, as ActivityFrame::sceneChild finds it.
    static const TreeNode* findByPath(const TreeNode& root, const std::string& path) {
        if (path.size() > 1 && path[0] == '/') return findAnchored(root, path);
        std::vector<std::string> parts;
        size_t start = 0;
        // Empty parts are dropped: "bag/pencil" and "bag//pencil" both give {"bag", "pencil"}.
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos) slash = path.size();
            if (slash > start) parts.push_back(path.substr(start, slash - start));
            start = slash + 1;
        }
        // An empty path or a lone "/" has no parts, and findMatching needs at least one because it
        // reads parts.back().
        if (parts.empty()) return nullptr;
        return findMatching(root, parts);
    }

    // For "/bag/pencil", start goes from 1 to 5 and then past the end, stepping to "bag" and its
    // child "pencil". The first child with the name is taken; a later sibling of the same name is
    // not tried.
    static const TreeNode* findAnchored(const TreeNode& root, const std::string& path) {
        const TreeNode* n = &root;
        for (size_t start = 1; n && start < path.size();) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos) slash = path.size();
            const std::string name = path.substr(start, slash - start);
            const TreeNode* next = nullptr;
            for (const auto& c : n->children)
                if (c->name == name) {
                    next = c.get();
                    break;
                }
            n = next;
            start = slash + 1;
        }
        return n == &root ? nullptr : n;
    }

    // Tests a child before its descendants, and its whole subtree before the next sibling. Only
    // children are tested, so the root itself is never the answer.
    static const TreeNode* findMatching(const TreeNode& n, const std::vector<std::string>& parts) {
        for (const auto& c : n.children) {
            if (c->name == parts.back() && ancestorsMatch(*c, parts)) return c.get();
            if (const TreeNode* f = findMatching(*c, parts)) return f;
        }
        return nullptr;
    }

    // Climbs with want as the number of parts still to find, skipping ancestors that don't match.
    // For "bag/pencil" want starts at 1 and drops to 0 at the nearest ancestor named "bag", at
    // whatever height. A one-part path starts at 0 and matches at once.
    static bool ancestorsMatch(const TreeNode& n, const std::vector<std::string>& parts) {
        size_t want = parts.size() - 1;
        for (const TreeNode* a = n.parent; want > 0 && a; a = a->parent) {
            if (a->name == parts[want - 1]) --want;
        }
        return want == 0;
    }

private:
    std::string screen_;
    const engine::Files& files_;
    std::vector<Problem>& out_;
    std::set<std::string> checkedParticles_;
};

}  // namespace

// With no file the middle part is left out: shared: no picture "home.png".
std::string Problem::describe() const {
    return screen + ": " + (file.empty() ? "" : file + ": ") + "no " + what + " \"" + name + "\"";
}

// Problems come in the table's order. One Checker does it all, so a particle file already parsed
// for a scene is skipped in the last loop.
std::vector<Problem> checkScreen(const ScreenAssets& table, const engine::Files& files) {
    std::vector<Problem> out;
    Checker c(table.screen, files, out);
    const std::string asker;  // the table itself: no file to name
    for (const auto& use : table.sceneFiles) c.checkSceneFile(use);
    for (const auto& p : table.pictures) c.checkAsset(p, asker, "picture");
    for (const auto& s : table.sounds) c.checkAsset(s, asker, "sound");
    for (const auto& p : table.particles) c.checkParticleFile(p, asker);
    return out;
}

// Each table gets a new Checker, so an asset missing for two screens is listed under both.
std::vector<Problem> checkAll(const std::vector<ScreenAssets>& tables, const engine::Files& files) {
    std::vector<Problem> out;
    for (const auto& t : tables) {
        auto more = checkScreen(t, files);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace assets
