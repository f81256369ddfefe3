// Every person the game scenes place wears the person model: an outfit the model has,
// skinned within the renderer's joint palette, and posed by an Animation whose clips are
// the model's own, each as long as the model's clip (a clip retimed in
// tools/models/person.py without its templates, or an outfit misspelt in a level, shows
// here rather than as a figure that slides or is not drawn).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/Runtime.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/SkinnedPose.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(PeopleModel, EveryPersonWearsAnOutfitOfTheModelAndPlaysItsClipsAtTheirLengths) {
    state::resetStatics();
    Runtime rt(testsupport::quietServices());
    rt.prefs().setInt(keys::CurrentLevels, 5);
    rt.loadScene("GamePlay");
    rt.applyPendingSceneChange();
    ASSERT_EQ(rt.sceneName(), "GamePlay");
    const auto model = rt.models().find("person", rt.log());
    ASSERT_TRUE(model) << "assets/models/person.glb does not load";
    for (const char* clip : {"IDLE", "Walking", "Run", "sit"}) EXPECT_TRUE(model->findClip(clip)) << clip;

    int people = 0;
    std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
        for (const auto* r : o.getAll<ModelRenderer>()) {
            if (r->model != "person") continue;
            ++people;
            SCOPED_TRACE(o.path());
            const int node = model->findNode(r->node);
            ASSERT_GE(node, 0) << "no outfit '" << r->node << "'";
            const int skin = model->nodes[static_cast<std::size_t>(node)].skin;
            ASSERT_GE(skin, 0);
            EXPECT_LE(model->skins[static_cast<std::size_t>(skin)].joints.size(), static_cast<std::size_t>(kMaxJoints));
            const ClipAnimation* anim = nullptr;
            for (const SceneObject* at = &o; at && !anim; at = at->parent()) anim = at->get<ClipAnimation>();
            ASSERT_TRUE(anim) << "nothing poses it";
            EXPECT_TRUE(model->findClip(anim->defaultClip)) << anim->defaultClip;
            for (std::size_t i = 0; i < anim->clips.size(); ++i) {
                const ModelClip* clip = model->findClip(anim->clips[i]);
                ASSERT_TRUE(clip) << "the model has no clip '" << anim->clips[i] << "'";
                ASSERT_LT(i, anim->lengths.size());
                EXPECT_NEAR(anim->lengths[i], clip->duration, 0.01f) << anim->clips[i];
            }
        }
        for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& root : rt.scene().roots()) visit(*root);
    EXPECT_GT(people, 0);
}
