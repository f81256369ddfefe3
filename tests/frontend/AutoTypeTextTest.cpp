// Typed text: letter timing, letter sounds, the "music" switch and the empty label
// after deactivation.
#include <gtest/gtest.h>

#include "frontend/AutoTypeText.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// Each test has its own runtime. The three pointers belong to the scene make() built last, so a
// second make() in one test points them at a new label and a new, silent source.
class TypedText : public ::testing::Test {
protected:
    // A label holding `text`, inactive until show() as an authored panel would be.
    frontend::AutoTypeText& make(const std::string& text, const std::string& clip = "tick") {
        Scene& s = rt.newScene("t");
        holder = &s.createObject("Caption");
        // The holder is switched off before its components are added, so activateAll() leaves the
        // typer unstarted and a test can still change letterPause or music before show().
        holder->setActive(false);
        label = &holder->add<Text>();
        label->text = text;
        source = &holder->add<AudioSource>();
        auto& typer = holder->add<frontend::AutoTypeText>();
        typer.sound = clip;
        s.activateAll();
        return typer;
    }
    void show() { holder->setActive(true); }
    void advance(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) rt.step(dt);
    }

    Runtime rt{testsupport::quietServices()};
    SceneObject* holder = nullptr;
    Text* label = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(TypedText, TypesOneLetterPerPauseWithASoundEach) {
    make("Go");
    show();
    EXPECT_EQ(label->text, "G") << "the first letter shows at once";
    // Three frames of 0.05 s make 0.15 s, short of the 0.2 s pause; the fourth frame completes it.
    advance(3);  // 0.15 s
    EXPECT_EQ(label->text, "G");
    advance(1);  // 0.2 s
    EXPECT_EQ(label->text, "Go");
    EXPECT_EQ(source->oneShotsPlayed(), (std::vector<std::string>{"tick", "tick"}));
    advance(20);
    EXPECT_EQ(label->text, "Go");
    EXPECT_EQ(source->oneShotsPlayed().size(), 2u);
}

TEST_F(TypedText, LetterPauseIsGameTime) {
    auto& typer = make("abc");
    typer.letterPause = 1.0f;
    show();
    rt.setTimeScale(0);
    // 100 frames of 0.05 s are 5 s of unscaled time, five pauses long, yet no letter may follow
    // while the scale is 0.
    advance(100);
    EXPECT_EQ(label->text, "a");
    rt.setTimeScale(1);
    advance(2, 0.5f);
    EXPECT_EQ(label->text, "ab");
}

TEST_F(TypedText, MultiByteLettersAreNeverSplit) {
    make("Öl");
    show();
    // "Ö" takes two bytes in UTF-8, so typing byte by byte would show half a character here.
    EXPECT_EQ(label->text, "Ö");
    advance(4);
    EXPECT_EQ(label->text, "Öl");
}

TEST_F(TypedText, SoundOnlyWithAClipAndWhileMusicReadsZero) {
    make("ab", "");
    show();
    advance(10);
    EXPECT_EQ(label->text, "ab");
    EXPECT_TRUE(source->oneShotsPlayed().empty());

    // With 1 stored the clip stays silent though "tick" is set, while the typing itself goes on.
    rt.prefs().setInt(keys::Music, 1);
    make("ab");
    show();
    advance(10);
    EXPECT_EQ(label->text, "ab");
    EXPECT_TRUE(source->oneShotsPlayed().empty());
}

TEST_F(TypedText, MusicOffLeavesTheLabelEmpty) {
    auto& typer = make("Hello");
    typer.music = false;
    show();
    advance(40);
    EXPECT_EQ(label->text, "");
    // The text has moved from the label into word even though none of it is typed.
    EXPECT_EQ(typer.word, "Hello");
}

TEST_F(TypedText, DeactivationEmptiesTheLabelAndStopsTyping) {
    auto& typer = make("Hello");
    show();
    advance(4);
    EXPECT_EQ(label->text, "He");
    holder->setActive(false);
    // No frame runs in between: the deactivation itself empties the label.
    EXPECT_EQ(label->text, "");
    advance(40);
    EXPECT_EQ(label->text, "");

    // The next activation takes the now empty label: nothing to type.
    show();
    // word is taken from the label at each activation, so the emptied label replaces "Hello".
    EXPECT_EQ(typer.word, "");
    advance(40);
    EXPECT_EQ(label->text, "");

    // Text set again in between is typed again.
    holder->setActive(false);
    label->text = "Hi";
    show();
    advance(4);
    EXPECT_EQ(label->text, "Hi");
}
