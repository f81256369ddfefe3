/*
 * Gathers the component types that the JSON under the scenes and templates folders names, then
 * compares that set with the registered names and the exceptions file in both directions. The
 * command takes the registered names from the registry, prints what the comparison found and turns
 * it into an exit code. Files are read afresh on each call, and no state is kept between calls.
 */
#include "platform/scene/PlacementCheck.h"

#include <map>
#include <set>

#include "platform/Registry.h"
#include "platform/scene/JsonText.h"

namespace hw {

namespace {

// Component types named in a scene or template: every "type" of a "components" entry,
// at any depth (placements carry their own extra components too).
void collectTypes(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        // Entries without a string "type" are passed over, so odd input adds nothing and raises no
        // error here.
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (const auto& c : *it)
                if (c.is_object())
                    if (auto t = c.find("type"); t != c.end() && t->is_string()) out.insert(t->get<std::string>());
        // Goes into every value, "components" included, so objects nested under any key are found.
        for (const auto& [key, value] : node.items()) collectTypes(value, out);
    } else if (node.is_array()) {
        for (const auto& v : node) collectTypes(v, out);
    }
}

// The file's JSON, or null when it cannot be read or parsed (the scene checker reports those).
nlohmann::json readJson(const std::filesystem::path& file) {
    std::string text, error;
    nlohmann::json parsed;
    // The null is harmless to both callers: collectTypes finds nothing in it, and as the
    // exceptions file it excuses nobody.
    if (!readTextFile(file, text) || !parseJsonText(text, file.string(), parsed, error)) return nullptr;
    return parsed;
}

}  // namespace

PlacementReport checkPlacements(const std::filesystem::path& assetsDir, const std::vector<std::string>& registered) {
    std::set<std::string> used;
    for (const char* folder : {"scenes", "templates"}) {
        const std::filesystem::path dir = assetsDir / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
            if (entry.path().extension() == ".json") collectTypes(readJson(entry.path()), used);
    }
    std::map<std::string, std::string> excused;
    const nlohmann::json excuses = readJson(assetsDir / "unplaced-components.json");
    // A reason that is not a string becomes empty, but the name still counts as excused.
    if (excuses.is_object())
        for (const auto& [name, why] : excuses.items()) excused[name] = why.is_string() ? why.get<std::string>() : "";

    // With A, B and C registered, A placed, and A and B excused: C is unplaced, A is a stale
    // excuse, and B appears in neither list. The sets and map are ordered, so both lists come out
    // sorted by name.
    PlacementReport report;
    const std::set<std::string> known(registered.begin(), registered.end());
    for (const std::string& name : known)
        if (!used.count(name) && !excused.count(name)) report.unplaced.push_back(name);
    for (const auto& [name, why] : excused)
        if (used.count(name) || !known.count(name)) report.staleExcuses.push_back(name);
    return report;
}

int checkPlacementsCommand(const std::filesystem::path& assetsDir, std::ostream& out) {
    std::vector<std::string> registered;
    for (const ClassInfo* c : Registry::instance().all()) registered.push_back(c->name);
    const PlacementReport report = checkPlacements(assetsDir, registered);
    for (const std::string& name : report.unplaced)
        out << "component " << name << " is registered but no scene or template places it\n";
    for (const std::string& name : report.staleExcuses)
        out << "unplaced-components.json: " << name << " is placed or not registered: drop its entry\n";
    return report.unplaced.empty() && report.staleExcuses.empty() ? 0 : 1;
}

}  // namespace hw
