// Finding nodes by name and path while the tree changes between two searches: each
// answer must be the one a fresh depth-first search gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Several nodes share the name "pencil", so the tag is what tells a test which of them was found.
Node* taggedNode(const std::string& name, int tag) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    return n;
}

// root
//   room(1)
//     bag(2)
//       pencil(3)
//     shelf(4)
//       pencil(5)
//   panel(6)
//     pencil(7)
struct Tree {
    // Tags are numbered in depth-first order, so among the three pencils the lowest tag, 3, is the
    // one a search from the root meets first.
    Node* root = taggedNode("root", 0);
    Node* room = taggedNode("room", 1);
    Node* bag = taggedNode("bag", 2);
    Node* shelf = taggedNode("shelf", 4);
    Node* panel = taggedNode("panel", 6);
    Tree() {
        // The root has no parent to hold it, so the tree keeps its own reference, which the
        // destructor gives back. The other nodes are held by their parents.
        root->retain();
        root->addChild(room);
        room->addChild(bag);
        bag->addChild(taggedNode("pencil", 3));
        room->addChild(shelf);
        shelf->addChild(taggedNode("pencil", 5));
        root->addChild(panel);
        panel->addChild(taggedNode("pencil", 7));
    }
    ~Tree() { root->release(); }
};

// No node here has the tag -1, so it can stand for "nothing found" in the tables.
int tagOf(const Node* n) { return n ? n->getTag() : -1; }

}  // namespace

TEST(FindByPath, AnswersFollowTheTreeAsItChanges) {
    struct Case {
        const char* what;
        const char* path;
        int before;  // tag found before the change (-1: none)
        std::function<void(Tree&)> change;
        int after;
    };
    const std::vector<Case> cases = {
        {"a node added earlier depth-first is found instead", "pencil", 3,
         [](Tree& t) { t.room->addChild(taggedNode("pencil", 8), -1); t.room->sortChildren(); }, 8},
        {"the node found is taken away: the next one answers", "bag/pencil", 3,
         [](Tree& t) { t.bag->removeAllChildren(); }, -1},
        {"the first match removed, a later one answers", "pencil", 3,
         [](Tree& t) { t.bag->removeFromParent(); }, 5},
        {"a node renamed to the name asked for", "shelf/rubber", -1,
         [](Tree& t) { t.shelf->getChildren()[0]->setName("rubber"); }, 5},
        {"an ancestor renamed away", "shelf/pencil", 5, [](Tree& t) { t.shelf->setName("cupboard"); }, -1},
        {"siblings re-sorted by a new local z", "pencil", 3,
         [](Tree& t) {
             // The new z puts shelf before bag, so its pencil, 5, is met before 3. The sort is
             // called by hand because no frame runs here.
             t.shelf->setLocalZOrder(-1);
             t.room->sortChildren();
         },
         5},
        {"a subtree moved under another parent", "panel/pencil", 7,
         [](Tree& t) {
             t.panel->removeAllChildren();
             // Leaving room drops the parent's reference, so bag is retained until panel holds it.
             // Panel's own pencil, 7, went first, so that only the moved one, 3, can answer.
             t.bag->retain();
             t.bag->removeFromParent();
             t.panel->addChild(t.bag);
             t.bag->release();
         },
         3},
        {"a node freed and another made in its place", "bag/pencil", 3,
         [](Tree& t) {
             // The new pencil has the same name and path as the freed one and might even get its
             // address; only the tag 9 shows that the answer is the new node.
             t.bag->removeAllChildren();
             t.bag->addChild(taggedNode("pencil", 9));
         },
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Locals are destroyed in reverse order, so with the harness declared first the tree is
        // released while the engine is still up.
        Harness h;
        Tree t;
        // Searching before the change matters: an answer remembered from here and not dropped by
        // the change would show up in the last check.
        EXPECT_EQ(tagOf(t.root->findByPath(c.path)), c.before);
        EXPECT_EQ(tagOf(t.root->findByPath(c.path)), c.before) << "asked twice, the same answer";
        c.change(t);
        EXPECT_EQ(tagOf(t.root->findByPath(c.path)), c.after);
    }
}

TEST(FindByPath, EachRootSearchesItsOwnSubtree) {
    Harness h;
    Tree t;
    // The same path is asked of three roots in one unchanged tree, so an answer remembered by path
    // alone would give 3 each time.
    EXPECT_EQ(tagOf(t.root->findByPath("pencil")), 3);
    EXPECT_EQ(tagOf(t.shelf->findByPath("pencil")), 5);
    EXPECT_EQ(tagOf(t.panel->findByPath("pencil")), 7);
    // The root's own ancestors may supply the outer names.
    EXPECT_EQ(tagOf(t.shelf->findByPath("room/pencil")), 5);
    // Panel is a sibling of room, not below it, so nothing above its pencil can supply the name
    // "room".
    EXPECT_EQ(tagOf(t.panel->findByPath("room/pencil")), -1);
    EXPECT_EQ(t.root->findByPath(""), nullptr);
    EXPECT_EQ(t.root->findByPath("/"), nullptr);
}
