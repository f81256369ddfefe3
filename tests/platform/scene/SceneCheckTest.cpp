// Faulty scene files: each is rejected before anything is built, with one line naming
// the file, the object path, the component and field, and what was expected.
#include <gtest/gtest.h>

#include "platform/scene/SceneLibrary.h"
#include "SceneTestComponents.h"

using namespace hw;

namespace {

// One row of the table: a scene text with a fault in it and what the resulting message must
// contain. Rows are brace-initialised in member order, so a new member belongs at the end with a
// default, as `file` has.
struct BadFile {
    const char* what;
    std::string text;
    // Matched as plain substrings, each of which must occur. A row can therefore pin the object
    // path and the expectation without spelling out the rest of the message.
    std::vector<std::string> fragments;
    // Differs from the default in the template cycle row alone, where the fault lies in a template
    // that the scene text leads to and not in the text itself.
    std::string file = "t.json";  ///< the file the message names
};

// Puts `fields` unparsed into the first component of object A, so a row can hold wrong types or
// the same key twice. The text must not be empty, because a comma already stands before it. B
// carries a holder but no pusher and P carries a pusher, which gives the reference and binding
// rows both a fitting and an unfitting target. Both stand after A, so a path to them points
// forward in the file.
std::string holder(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "SceneTestHolder", )" + fields +
           R"(}]}, {"name": "B", "components": [{"type": "SceneTestHolder"}]},
               {"name": "P", "components": [{"type": "ScenePusher"}]}]})";
}

// Builds well-formed JSON at any depth, so a refusal comes from the nesting limit and not from the
// syntax. nested(2) gives an N whose children hold another N, whose own children array is empty.
std::string nested(int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
    // Closes as many levels as the loop above opened, the children array before its object; the
    // return line then closes the outer list and the file.
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
}

// The rows go roughly from the outside in: text that is not JSON, wrong shapes of file and object,
// field values, references, bindings, ambiguous paths, templates and their overrides, then
// unusable numbers, repeated keys and asset names. Lines and columns in messages count from 1. In
// the first row the third line has four spaces, the name key and value, and a comma at column 17,
// so the brace that cannot follow it is at column 18.
const std::vector<BadFile>& badFiles() {
    // Several values sit just past a limit of their type. 3000000000 is an integer but exceeds
    // 2147483647, the largest that 32 bits hold with a sign; 1e39 is a valid double but exceeds
    // the largest float, about 3.4e38. The "at 0" and "at 1" in messages are positions in the
    // array counted from 0, so [1, 0, 1] as a scale is faulted at 1. In the cycle row CycleA
    // places CycleB, which places CycleA again, so the message names the file of CycleB, where the
    // circle closes.
    static const std::vector<BadFile> table = {
        {"malformed JSON, line and column", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
         {"t.json: line 3, column 18: malformed JSON"}},
        {"empty text", "", {"t.json: line 1, column 1: malformed JSON"}},
        {"invalid UTF-8", "{\"objects\": [{\"name\": \"\xff\"}]}", {"t.json: line 1", "malformed JSON"}},
        {"not an object", "[]", {"t.json: expected {\"objects\": [...]}, found an array of 0 values"}},
        {"objects not an array", R"({"objects": 5})", {"t.json: objects: expected an array of objects"}},
        {"unknown top-level key", R"({"objects": [], "obects": []})", {"t.json: unknown key \"obects\""}},
        {"object not an object", R"({"objects": [5]})", {"t.json: objects[0]: expected an object, found the integer 5"}},
        {"missing name", R"({"objects": [{"tag": "x"}]})", {"t.json: objects[0]: missing \"name\""}},
        {"name with a slash", R"({"objects": [{"name": "A/B"}]})", {"t.json: objects[0]: name: expected a non-empty name"}},
        {"misspelt object key", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
         {"t.json: A: unknown key \"postion\""}},
        {"short position", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         {"t.json: A: position: expected an array of 3 numbers, found an array of 2 values"}},
        {"active not a bool", R"({"objects": [{"name": "A", "active": 1}]})",
         {"t.json: A: active: expected true or false, found the integer 1"}},
        {"unknown component class", R"({"objects": [{"name": "A", "children": [{"name": "C", "components": [{"type": "Nope"}]}]}]})",
         {"t.json: A/C: Nope: unknown component class"}},
        {"component without type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
         {"t.json: A: components[0]: missing \"type\""}},
        {"unknown field", holder(R"("cout": 1)"), {"t.json: A: SceneTestHolder.cout: unknown field"}},
        {"float where an int belongs", holder(R"("count": 1.5)"),
         {"t.json: A: SceneTestHolder.count: expected an integer, found the number 1.5"}},
        {"int out of range", holder(R"("count": 3000000000)"), {"SceneTestHolder.count: expected an integer that fits 32 bits"}},
        {"string where a number belongs", holder(R"("speed": "fast")"),
         {"SceneTestHolder.speed: expected a number, found the string \"fast\""}},
        {"number where a bool belongs", holder(R"("flag": 0)"), {"SceneTestHolder.flag: expected true or false"}},
        {"vec3 of strings", holder(R"("offset": ["1", "2", "3"])"),
         {"SceneTestHolder.offset: expected an array of 3 numbers"}},
        {"colour out of range", holder(R"("tint": [1, 2, 0])"), {"SceneTestHolder.tint: expected an array of 3 or 4 numbers from 0 to 1"}},
        {"enabled not a bool", holder(R"("enabled": "no")"), {"SceneTestHolder.enabled: expected true or false"}},
        {"dangling reference", holder(R"("target": "B/C")"),
         {"t.json: A: SceneTestHolder.target: no object at path \"B/C\""}},
        {"reference not a string", holder(R"("target": 3)"), {"SceneTestHolder.target: expected an object path or null"}},
        {"dot outside a template", holder(R"("target": ".")"), {"SceneTestHolder.target: \".\" names a template's own root"}},
        {"array element dangling", holder(R"("targets": ["B", "Z"])"),
         {"t.json: A: SceneTestHolder.targets[1]: no object at path \"Z\""}},
        {"array field given one value", holder(R"("targets": "B")"), {"SceneTestHolder.targets: expected an array"}},
        {"wrong component class at a reference", holder(R"("pusher": "B")"),
         {"t.json: A: SceneTestHolder.pusher: \"B\" has no ScenePusher component"}},
        {"unknown template", holder(R"("spawn": "Nope")"),
         {"t.json: A: SceneTestHolder.spawn: unknown template 'Nope'"}},
        {"template name leaving its folder", holder(R"("spawn": "../scenes/Level")"),
         {"SceneTestHolder.spawn: '../scenes/Level' is not a plain template name"}},
        {"unknown operation", holder(R"("onPress": {"target": "P", "op": "jump"})"),
         {"t.json: A: SceneTestHolder.onPress: no component on \"P\" has an operation \"jump\""}},
        {"operation of a named class missing", holder(R"("onPress": {"target": "B", "component": "SceneTestHolder", "op": "push"})"),
         {"SceneTestHolder.onPress: SceneTestHolder has no operation \"push\""}},
        {"named class not on the target", holder(R"("onPress": {"target": "B", "component": "ScenePusher", "op": "push"})"),
         {"SceneTestHolder.onPress: \"B\" has no ScenePusher component"}},
        {"int operation without arg", holder(R"("onPress": {"target": "P", "op": "pushBy"})"),
         {"SceneTestHolder.onPress: operation \"pushBy\" takes an int: give \"arg\""}},
        {"arg to an operation without one", holder(R"("onPress": {"target": "P", "op": "push", "arg": 2})"),
         {"SceneTestHolder.onPress: operation \"push\" takes no argument"}},
        {"binding without op", holder(R"("onPress": {"target": "P"})"), {"a binding needs \"op\""}},
        {"ambiguous path", R"({"objects": [{"name": "Car", "children": [{"name": "W"}, {"name": "W"}]},
             {"name": "A", "components": [{"type": "SceneTestHolder", "targets": ["Car/W"]}]}]})",
         {"t.json: A: SceneTestHolder.targets[0]: path \"Car/W\" is ambiguous: 2 objects named \"W\" under \"Car\""}},
        {"ambiguous top-level name", R"({"objects": [{"template": "Bus"}, {"template": "Bus"},
             {"name": "A", "components": [{"type": "SceneTestHolder", "target": "/Bus/Door"}]}]})",
         {"SceneTestHolder.target: path \"/Bus/Door\" is ambiguous: 2 objects named \"Bus\" at the top of the scene"}},
        {"unknown placed template", R"({"objects": [{"template": "Nope", "name": "X"}]})",
         {"t.json: X: template: unknown template 'Nope' (no file templates/Nope.json)"}},
        {"template cycle", R"({"objects": [{"template": "CycleA"}]})",
         {"templates/CycleB.json: B/children[0]: template: template cycle: CycleA -> CycleB -> CycleA"},
         "templates/CycleB.json"},
        {"unknown placement key", R"({"objects": [{"template": "Bus", "layer": 2}]})",
         {"t.json: objects[0]: unknown key \"layer\""}},
        {"override key without a class", R"({"objects": [{"template": "Bus", "set": {"Door": {}}}]})",
         {"t.json: Bus: set: key \"Door\" must be \"Child/Path:ClassName\""}},
        {"override of a missing child", R"({"objects": [{"template": "Bus", "name": "B1", "set": {"Dor:ScenePusher": {}}}]})",
         {"t.json: B1: set \"Dor:ScenePusher\": no object at path \"Dor\""}},
        {"override of a component the object lacks", R"({"objects": [{"template": "Bus", "set": {"Wheels:ScenePusher": {}}}]})",
         {"t.json: Bus/Wheels: ScenePusher: the object has no ScenePusher component to set"}},
        {"override of an unknown field", R"({"objects": [{"template": "Bus", "set": {"Door:ScenePusher": {"pushd": 1}}}]})",
         {"t.json: Bus/Door: ScenePusher.pushd: unknown field"}},
        {"override with a dangling reference", R"({"objects": [{"template": "Bus", "set": {":SceneTestHolder": {"target": "Nowhere"}}}]})",
         {"t.json: Bus: SceneTestHolder.target: no object at path \"Nowhere\""}},
        {"override value of the wrong type", R"({"objects": [{"template": "Bus", "set": {":SceneTestHolder": {"count": "many"}}}]})",
         {"t.json: Bus: SceneTestHolder.count: expected an integer"}},
        // Later placements of a template are copies of its first reading: their faults
        // still name the placement that has them.
        {"override of a missing child on a later copy",
         R"({"objects": [{"template": "Bus", "name": "B1"}, {"template": "Bus", "name": "B2"},
                         {"template": "Bus", "name": "B3"}, {"template": "Bus", "name": "B4", "set": {"Dor:ScenePusher": {}}}]})",
         {"t.json: B4: set \"Dor:ScenePusher\": no object at path \"Dor\""}},
        {"dangling override on a later copy",
         R"({"objects": [{"template": "Bus", "name": "B1"}, {"template": "Bus", "name": "B2"},
                         {"template": "Bus", "name": "B3", "set": {":SceneTestHolder": {"target": "B1/Nowhere"}}}]})",
         {"t.json: B3: SceneTestHolder.target: no object at path \"B1/Nowhere\""}},
        {"nesting too deep", nested(200), {"nested deeper than"}},
        // Numbers the runtime cannot use, names that lead nowhere, keys given twice.
        {"absurd position", R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})",
         {"t.json: A: position: expected finite numbers from -10000000 to 10000000, found 1e+300 at 0"}},
        {"infinite rotation", R"({"objects": [{"name": "A", "rotation": [0, 1e39, 0]}]})",
         {"t.json: A: rotation: expected finite numbers"}},
        {"zero scale", R"({"objects": [{"name": "A", "scale": [1, 0, 1]}]})",
         {"t.json: A: scale: expected numbers above 0 (0 only on a UI object with a UiRect), found 0 at 1"}},
        {"negative scale in a placement", R"({"objects": [{"template": "Puff", "scale": [-1, 1, 1]}]})",
         {"t.json: Puff: scale: expected numbers above 0"}},
        {"absurd float field", holder(R"("speed": 1e300)"),
         {"t.json: A: SceneTestHolder.speed: expected a finite number from -10000000 to 10000000, found 1e+300"}},
        {"absurd vector field", holder(R"("offset": [0, -1e39, 0])"), {"t.json: A: SceneTestHolder.offset: expected finite numbers"}},
        {"absurd collider size", R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": [1e300, 1, 1]}]}]})",
         {"t.json: A: BoxCollider.size: expected finite numbers"}},
        {"duplicate field key", holder(R"("count": 1, "count": 2)"),
         {"t.json: A: SceneTestHolder.count: duplicate key \"count\""}},
        {"duplicate object key", R"({"objects": [{"name": "A", "children": [{"name": "C", "tag": "x", "tag": "y"}]}]})",
         {"t.json: A/C: tag: duplicate key \"tag\""}},
        {"duplicate top-level key", R"({"objects": [], "objects": []})", {"t.json: objects: duplicate key \"objects\""}},
        {"unknown mesh", R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]}]})",
         {"t.json: A: MeshRenderer.mesh: unknown mesh \"teapot\""}},
        {"clip path leaving the sounds folder", R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "../../../etc/passwd"}]}]})",
         {"t.json: A: AudioSource.clip: expected a clip name (a file of sounds/ without its extension), found \"../../../etc/passwd\""}},
        {"absolute clip path", R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "/tmp/x"}]}]})",
         {"AudioSource.clip: expected a clip name"}},
        {"picture that is not there", R"({"objects": [{"name": "A", "components": [{"type": "Image", "texture": "level_99.png"}]}]})",
         {"t.json: A: Image.texture: no picture images/level_99.png"}},
        {"picture path leaving the images folder", R"({"objects": [{"name": "A", "components": [{"type": "Image", "texture": "../scenes/x.json"}]}]})",
         {"t.json: A: Image.texture: expected a file name under images/, found \"../scenes/x.json\""}},
    };
    // The table is built on the first call and lives until the program ends, so the reference
    // handed out stays valid.
    return table;
}

}  // namespace

// Uses the library alone, with no Runtime, so a fault has to be found from the text and the asset
// folder before there is any scene to build.
TEST(SceneCheck, FaultyFilesGiveOneLineNamingFileObjectFieldAndExpectation) {
    // One library checks the whole table, so a refused row must leave nothing behind that alters
    // the message of a later one. The fixture folder supplies the templates that the rows place,
    // such as Bus and CycleA.
    SceneLibrary library(HAULWAY_TEST_FIXTURES "/assets");
    for (const BadFile& bad : badFiles()) {
        SCOPED_TRACE(bad.what);
        // Declared inside the loop, so each row starts with an empty message and cannot pass on
        // the text of the row before.
        std::string error;
        // The text comes from memory; "t.json" is the name that messages give it, which is why
        // most rows expect that prefix.
        auto desc = library.parseSceneText(bad.text, "t.json", error);
        EXPECT_EQ(desc, nullptr);
        // Holds for a line break at the end as well. The malformed row has line breaks in its own
        // text, so a message that quoted its input whole would fail here.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The colon and space belong to the prefix, so the file name has to be complete. For the
        // cycle row this is the template's file even though the text was handed in as t.json.
        EXPECT_TRUE(error.starts_with(bad.file + ": ")) << error;
        // The order of the fragments is not checked. On a mismatch the whole message is printed,
        // which shows how the wording differs from the row.
        for (const std::string& f : bad.fragments) EXPECT_NE(error.find(f), std::string::npos) << error;
    }
}

// The counterpart of the ambiguous path rows: there a reference to Car/W fails because two
// children are called W, while here the same pair does no harm since the reference goes to
// Car/Door. Ambiguity is thus a fault of the path that meets it, not of the tree.
TEST(SceneCheck, DuplicateSiblingNamesPassWhenNoPathCrossesThem) {
    SceneLibrary library(HAULWAY_TEST_FIXTURES "/assets");
    std::string error;
    // Car2 begins with the name Car, so the path also shows that a step has to match a whole name
    // and not just its start.
    auto desc = library.parseSceneText(R"({"objects": [
        {"name": "Car", "children": [{"name": "W"}, {"name": "W"}, {"name": "Door"}]},
        {"name": "Car2"},
        {"name": "A", "components": [{"type": "SceneTestHolder", "target": "Car/Door"}]}]})",
                                       "t.json", error);
    // Printing the error tells which rule refused the text if this ever fails.
    EXPECT_NE(desc, nullptr) << error;
}

// Goes through parseScene, which takes a scene's name and finds the file itself, unlike the tests
// above that hand over the text.
TEST(SceneCheck, MissingOrUnsafeSceneNamesAreRefused) {
    SceneLibrary library(HAULWAY_TEST_FIXTURES "/assets");
    std::string error;
    // A well-formed name without a file gets a message of its own, different from the one for
    // names that are refused as such.
    EXPECT_EQ(library.parseScene("NoSuchScene", error), nullptr);
    // Compared in full: the path is given relative to the asset folder, so the message does not
    // depend on where the fixtures lie on the machine.
    EXPECT_EQ(error, "scenes/NoSuchScene.json: no such scene file");
    // A name is a file inside scenes/, never a path out of it.
    for (const char* name : {"../templates/Bus", "/etc/passwd", "", ".hidden", "a\\b"}) {
        // Without this, the message left by the previous name could satisfy the search below even
        // if the present call wrote none.
        error.clear();
        // The first name leads to a template file that the fixtures do contain, so it has to be
        // refused for its form and not because nothing is found there. The others cover an
        // absolute path, an empty name, a leading dot and a backslash, which is a path separator
        // on Windows.
        EXPECT_EQ(library.parseScene(name, error), nullptr) << name;
        // Looking for this wording tells a refused name from a missing file, since both return
        // null.
        EXPECT_NE(error.find("is not a plain scene name"), std::string::npos) << error;
    }
}
