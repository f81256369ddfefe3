#include "frontend/AutoTypeText.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"

namespace hw::frontend {

namespace {
// Bytes of the UTF-8 character that starts with `lead`, so a letter is never split.
std::size_t charLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void AutoTypeText::onEnable() {
    Text* label = object().get<Text>();
    if (!label) return;
    word = label->text;
    label->text.clear();
    startSequence("TypeText", TypeText());
}

void AutoTypeText::onDisable() {
    // Typing stops with the object or the component; the label is left empty.
    stopSequence("TypeText");
    if (Text* label = object().get<Text>()) label->text.clear();
}

Sequence AutoTypeText::TypeText() {
    if (!music) co_return;
    const std::string text = word;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (Text* label = object().get<Text>()) label->text += text.substr(i, n);
        i += n;
        if (runtime().prefs().getInt(keys::Music) == 0 && !sound.empty())
            if (AudioSource* source = object().get<AudioSource>()) source->playOneShot(sound);
        co_await wait(letterPause);
    }
}

HW_REGISTER(AutoTypeText, "AutoTypeText") {
    c.field("letterPause", &AutoTypeText::letterPause)
        .field("sound", &AutoTypeText::sound)
        .field("word", &AutoTypeText::word)
        .field("music", &AutoTypeText::music);
}

}  // namespace hw::frontend
