/*
 * Builds small node trees by hand and checks two test helpers against them: the text dump of a
 * tree and the lookup of a node by a path of tags.
 */
#include <gtest/gtest.h>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"
#include "support/TreeDump.h"

namespace {

class TreeDumpTest : public ::testing::Test {
protected:
    eng::test::Harness h;
};

TEST_F(TreeDumpTest, DumpsTheTreeInChildrenOrder)
{
    eng::Scene* scene = eng::Scene::create();
    eng::Node* panel = eng::Node::create();
    panel->setPosition(10, 20);
    scene->add(panel, 2, 193);
    // Added after the panel but dumped before it, because children are listed by rising z (1, then
    // 2).
    scene->add(eng::ColorLayer::create(eng::Rgba{0, 0, 0, 160}), 1, 5);
    panel->add(eng::Node::create(), 0, 195);
    EXPECT_EQ(eng::test::dumpTree(scene),
              "Scene tag=-1 z=0 pos=(0,0) size=(320x480)\n"
              "  ColorLayer tag=5 z=1 pos=(0,0) size=(320x480) opacity=160 color=(0,0,0)\n"
              "  Node tag=193 z=2 pos=(10,20) size=(0x0)\n"
              "    Node tag=195 z=0 pos=(0,0) size=(0x0)\n");
    EXPECT_EQ(eng::test::dumpTree(nullptr), "");
}

TEST_F(TreeDumpTest, FindsByTagPath)
{
    eng::Node* root = eng::Node::create();
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    root->add(a, 0, 193);
    a->add(b, 0, 195);
    EXPECT_EQ(eng::test::findByTagPath(root, {193, 195}), b);
    EXPECT_EQ(eng::test::findByTagPath(root, {193}), a);
    EXPECT_EQ(eng::test::findByTagPath(root, {}), root);
    // 195 is a grandchild of root. Each tag in the path has to match a direct child, so the lookup
    // does not skip a level.
    EXPECT_EQ(eng::test::findByTagPath(root, {195}), nullptr);
    EXPECT_EQ(eng::test::findByTagPath(root, {193, 195, 1}), nullptr);
}

}  // namespace
