// The scene tree: lookup, typed walks, visibility, groups, metadata, processing and freeing.
#include <gtest/gtest.h>

#include <vector>

#include "world/render/camera.h"
#include "world/render/mesh_instance.h"
#include "world/render/scene.h"

namespace {

// root ─ island (MeshInstance) ─ hut ─ lamp
//      └ sky
struct SceneTreeTest : ::testing::Test {
    // Members are initialised in the order they are declared, so the scene must come first and
    // each parent before its child. The tree owns the nodes; these pointers only borrow them and
    // dangle once a test has freed the node.
    Scene scene;
    MeshInstance* island = scene.root()->create_child<MeshInstance>("island");
    Node* hut = island->create_child<Node>("hut");
    Node* lamp = hut->create_child<Node>("lamp");
    Node* sky = scene.root()->create_child<Node>("sky");
};

}  // namespace

TEST_F(SceneTreeTest, FindsByNameAndWalksUpByType) {
    EXPECT_EQ(scene.root()->find("lamp"), lamp);
    // With false the search stops short of lamp, which sits three levels below the root.
    EXPECT_EQ(scene.root()->find("lamp", false), nullptr);
    EXPECT_EQ(scene.root()->find("nothing"), nullptr);
    EXPECT_EQ(scene.root()->find_as<MeshInstance>("island"), island);
    // A matching name is not enough: the node must also be of the requested type, or the result is
    // null.
    EXPECT_EQ(scene.root()->find_as<Camera>("island"), nullptr);
    EXPECT_EQ(lamp->find_parent<MeshInstance>(), island);
    EXPECT_EQ(lamp->find_parent<Camera>(), nullptr);
    EXPECT_TRUE(island->is_ancestor_of(lamp));
    EXPECT_FALSE(sky->is_ancestor_of(lamp));
}

TEST_F(SceneTreeTest, VisibilityGroupsAndMetadata) {
    island->set_visible(false);
    // visible() reads the node's own flag, while is_visible_in_tree() also needs every ancestor to
    // be visible, so hiding the island hides the lamp without changing its flag.
    EXPECT_TRUE(lamp->visible());
    EXPECT_FALSE(lamp->is_visible_in_tree());
    EXPECT_TRUE(sky->is_visible_in_tree());

    lamp->add_to_group("lights");
    sky->add_to_group("lights");
    // The comparison depends on order. Lamp comes first both in the tree and in the order of
    // adding.
    EXPECT_EQ(scene.nodes_in_group("lights"), (std::vector<Node*>{lamp, sky}));
    lamp->remove_from_group("lights");
    EXPECT_EQ(scene.nodes_in_group("lights"), (std::vector<Node*>{sky}));

    hut->set_meta("owner", "p3");
    EXPECT_EQ(hut->meta("owner"), "p3");
    // The second argument is what a missing key returns. Metadata is not inherited either: lamp
    // does not see the owner set on hut.
    EXPECT_EQ(hut->meta("missing", 7), 7);
    EXPECT_FALSE(lamp->has_meta("owner"));
}

TEST_F(SceneTreeTest, GlobalTransformComposesParents) {
    island->set_position({10.0f, 0.0f, 0.0f});
    hut->set_rotation_euler({0.0f, 1.5707963f, 0.0f});
    lamp->set_position({0.0f, 1.0f, 2.0f});
    // A quarter yaw turns the lamp's local +z onto world +x.
    const glm::vec3 p = lamp->global_position();
    // The hut's yaw takes the lamp's offset (0, 1, 2) to (2, 1, 0), and the island then adds 10
    // along x, giving (12, 1, 0).
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST_F(SceneTreeTest, DisabledProcessingStopsInheritingChildren) {
    std::vector<std::string> ran;
    // The cast gives the braced list a single element type; a MeshInstance pointer next to Node
    // pointers would not compile here.
    for (Node* n : {static_cast<Node*>(island), hut, lamp, sky}) {
        n->set_process_callback([&ran](Node& self, double) { ran.push_back(self.name()); });
    }
    scene.process_frame(0.016);
    // A parent runs before its children, and a whole branch before the next sibling.
    EXPECT_EQ(ran, (std::vector<std::string>{"island", "hut", "lamp", "sky"}));

    ran.clear();
    hut->set_process_mode(Node::ProcessMode::Disabled);
    scene.process_frame(0.016);
    // Disabling hut takes lamp out too, since lamp inherits the mode. Its parent island and the
    // separate branch sky still run, and scene time advances by the full frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"island", "sky"}));
    EXPECT_FALSE(lamp->can_process());
    EXPECT_NEAR(scene.time(), 0.032, 1e-12);
}

TEST_F(SceneTreeTest, HandleReadsNullOnceTheNodeIsDestroyed) {
    NodeHandle<Node> h = hut->handle();
    NodeHandle<Node> child = lamp->handle();
    // Ownership passes to the caller, and lamp goes along as hut's child. Handles keep working
    // while the detached branch lives, then both read null once it is destroyed.
    std::unique_ptr<Node> owned = island->remove_child(hut);
    ASSERT_EQ(owned.get(), hut);
    EXPECT_EQ(owned->parent(), nullptr);
    EXPECT_EQ(owned->scene(), nullptr);
    EXPECT_EQ(h.get(), hut);
    owned.reset();
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(child.get(), nullptr);
    EXPECT_FALSE(NodeHandle<Node>());
}

TEST_F(SceneTreeTest, NodeFreeingItselfInItsCallbackIsGoneAfterTheFrame) {
    NodeHandle<Node> h = hut->handle();
    NodeHandle<Node> child = lamp->handle();
    bool seen_during_frame = false;
    int sky_runs = 0;
    int lamp_runs = 0;
    // The callback goes on using self after queue_free, so destruction has to wait until the
    // callback has returned.
    hut->set_process_callback([&](Node& self, double) {
        self.queue_free();
        // Detached at once, still alive until the frame ends.
        seen_during_frame = self.parent() == nullptr && h.get() == &self;
    });
    lamp->set_process_callback([&](Node&, double) { ++lamp_runs; });
    sky->set_process_callback([&](Node&, double) { ++sky_runs; });

    scene.process_frame(0.016);
    EXPECT_TRUE(seen_during_frame);
    EXPECT_EQ(island->child_count(), 0u);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(child.get(), nullptr);
    // The freed node's child no longer processes; later nodes still do.
    EXPECT_EQ(lamp_runs, 0);
    EXPECT_EQ(sky_runs, 1);
    EXPECT_EQ(scene.pending_free_count(), 0u);
}

TEST_F(SceneTreeTest, FreeingOutsideAFrameWaitsForTheNextOne) {
    NodeHandle<Node> h = sky->handle();
    sky->queue_free();
    sky->queue_free();  // a second call changes nothing
    // The node leaves the tree at once, so lookups miss it, but the handle stays valid until a
    // frame runs. Even a frame of zero length is enough to destroy it.
    EXPECT_EQ(scene.root()->find("sky"), nullptr);
    EXPECT_TRUE(h);
    scene.process_frame(0.0);
    EXPECT_FALSE(h);

    // A node outside any scene goes at once.
    Node loose("loose");
    NodeHandle<Node> leaf = loose.create_child<Node>("leaf")->handle();
    leaf->queue_free();
    EXPECT_FALSE(leaf);
    // A root cannot free itself.
    scene.root()->queue_free();
    EXPECT_NE(scene.root(), nullptr);
}

TEST_F(SceneTreeTest, CameraDefaultsToTheFirstInTheTree) {
    EXPECT_EQ(scene.camera(), nullptr);
    auto* a = lamp->create_child<Camera>("a");
    auto* b = scene.root()->create_child<Camera>("b");
    // The default follows tree order, not depth: a is deep inside the island branch, which comes
    // before b under the root.
    EXPECT_EQ(scene.camera(), a);
    scene.set_camera(b);
    EXPECT_EQ(scene.camera(), b);
    b->queue_free();
    // This destroys the waiting nodes without running a frame. With the chosen camera gone, the
    // scene falls back to the first one in the tree.
    scene.flush_freed();
    EXPECT_EQ(scene.camera(), a);

    // A camera's own environment replaces the scene's, and copies are independent.
    auto own = scene.environment()->duplicate();
    own->fog_enabled = true;
    a->set_environment(own);
    EXPECT_TRUE(scene.effective_environment()->fog_enabled);
    EXPECT_FALSE(scene.environment()->fog_enabled);
}
