/*
 * Keeps one table that maps "Class.field" names to the storage of the shared fields, and builds
 * lookup, text conversion and reset on it. The table holds addresses, not copies, so a write
 * through it is seen at once by the components using the same variable.
 */
#include "state/SharedState.h"

#include <array>
#include <charconv>

namespace hw::state {

namespace {

using Kind = StaticField::Kind;

// The pointer for the other kind stays null, so kind must be checked before either pointer is
// followed.
constexpr StaticField intField(std::string_view name, int& v) {
    return {name, Kind::Int, &v, nullptr};
}
constexpr StaticField boolField(std::string_view name, bool& v) {
    return {name, Kind::Bool, nullptr, &v};
}

constexpr std::array kFields{
    intField("LevelSelection.LevelNo", LevelSelection::LevelNo),
    boolField("Controller_Script.failfalg", Controller_Script::failfalg),
    boolField("Controller_Script.comflag", Controller_Script::comflag),
    intField("Controller_Script.controller", Controller_Script::controller),
    boolField("indicators.isLeft", indicators::isLeft),
    boolField("indicators.isRight", indicators::isRight),
    boolField("indicators.isBrake", indicators::isBrake),
    intField("TruckSelection.vahical", TruckSelection::vahical),
    boolField("LoadPoint.detected", LoadPoint::detected),
    boolField("DropPoint.detectedDrop", DropPoint::detectedDrop),
    boolField("PickPointJeep.jeepPickPoint", PickPointJeep::jeepPickPoint),
    boolField("VanPickPoint.vanPickPoint", VanPickPoint::vanPickPoint),
    intField("uiButtons.controller", uiButtons::controller),
    intField("doorOpen.lvl5menEnterCounter", doorOpen::lvl5menEnterCounter),
    intField("doorOpen.lvl9menEnterCounter", doorOpen::lvl9menEnterCounter),
};

}  // namespace

std::string StaticField::text() const {
    if (kind == Kind::Bool) return *boolValue ? "true" : "false";
    return std::to_string(*intValue);
}

// Const because only the pointed-to variable changes, never the table entry.
bool StaticField::setFromText(std::string_view t) const {
    if (kind == Kind::Bool) {
        if (t == "true" || t == "1") {
            *boolValue = true;
            return true;
        }
        if (t == "false" || t == "0") {
            *boolValue = false;
            return true;
        }
        return false;
    }
    if (t.empty()) return false;
    int v = 0;
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, v);
    // Parsing stops at the first character that does not fit: "12x" yields 12 with ptr short of
    // end, and 3000000000 yields a range error. Both are refused before the field is touched.
    if (ec != std::errc{} || ptr != end) return false;
    *intValue = v;
    return true;
}

std::span<const StaticField> staticFields() { return kFields; }

// Exact, case-sensitive match. The result points into the constant table, so it stays valid for
// the whole run.
const StaticField* findStatic(std::string_view name) {
    for (const auto& f : kFields)
        if (f.name == name) return &f;
    return nullptr;
}

void resetStatics() {
    // This flag has no table entry, so the loop below would miss it.
    indicators::litByBraking = false;
    for (const auto& f : kFields) {
        if (f.kind == Kind::Bool)
            *f.boolValue = false;
        else
            *f.intValue = 0;
    }
}

}  // namespace hw::state
