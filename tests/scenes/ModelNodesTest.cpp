// Every ModelRenderer the game's scenes place that draws one node of its model names a
// node the model has (the scene checker only checks that the model file is there, so a
// node misspelt in a template, or renamed in tools/models, would draw nothing), and
// every car-park piece that a model now draws keeps its collider with its box switched
// off, so nothing is drawn twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelRenderer.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

void visitAll(const Scene& scene, const std::function<void(const SceneObject&)>& f) {
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        f(o);
        for (const auto& child : o.children()) walk(*child);
    };
    for (const auto& root : scene.roots()) walk(*root);
}

}  // namespace

TEST(ModelNodes, EveryNodeAScenePlacesIsInItsModel) {
    for (const char* sceneName : {"GamePlay", "ParkingScene"}) {
        SCOPED_TRACE(sceneName);
        state::resetStatics();
        Runtime rt(testsupport::quietServices());
        rt.prefs().setInt(keys::CurrentLevels, 5);
        rt.prefs().setInt(keys::ModetwoCurrentLevels, 5);
        rt.loadScene(sceneName);
        rt.applyPendingSceneChange();
        ASSERT_EQ(rt.sceneName(), sceneName);
        int nodes = 0;
        visitAll(rt.scene(), [&](const SceneObject& o) {
            for (const auto* r : o.getAll<ModelRenderer>()) {
                if (r->node.empty()) continue;
                ++nodes;
                const auto model = rt.models().find(r->model, rt.log());
                ASSERT_TRUE(model) << o.path() << ": model '" << r->model << "' does not load";
                EXPECT_GE(model->findNode(r->node), 0) << o.path() << ": '" << r->model << "' has no node '" << r->node << "'";
            }
        });
        EXPECT_GT(nodes, 10);
    }
}

TEST(ModelNodes, TheCarParksModelledWallsAndHedgesKeepTheirCollidersWithTheirBoxesOff) {
    state::resetStatics();
    Runtime rt(testsupport::quietServices());
    rt.prefs().setInt(keys::ModetwoCurrentLevels, 5);
    rt.loadScene("ParkingScene");
    rt.applyPendingSceneChange();
    struct Kind {
        const char* prefix;
        const char* model;
        int count;
        const char* which;
    };
    const Kind kinds[] = {{"Wall", "parking_walls", 8, "the garage floor's four walls and the deck's four"},
                          {"Edge", "parking_hedges", 4, "the open lot's four hedges"}};
    for (const Kind& k : kinds) {
        int found = 0;
        visitAll(rt.scene(), [&](const SceneObject& o) {
            if (o.name().rfind(k.prefix, 0) != 0 || !o.get<BoxCollider>()) return;
            const SceneObject* model = o.child("Model");
            if (!model || !model->get<ModelRenderer>() || model->get<ModelRenderer>()->model != k.model) return;
            ++found;
            SCOPED_TRACE(o.path());
            const auto* box = o.get<MeshRenderer>();
            ASSERT_TRUE(box);
            EXPECT_FALSE(box->enabled()) << "drawn twice: the box and the model";
        });
        EXPECT_EQ(found, k.count) << k.which;
    }
}
