/*
 * Lets the console read and write the shared fields as text: both callbacks look the name up in
 * the field table on every call, so they hold no state of their own.
 */
#include "state/ConsoleStatics.h"

#include "state/SharedState.h"

namespace hw::state {

StaticFieldAccess consoleStatics() {
    StaticFieldAccess access;
    access.get = [](std::string_view name) -> std::optional<std::string> {
        const StaticField* f = findStatic(name);
        if (!f) return std::nullopt;
        return f->text();
    };
    access.set = [](std::string_view name, std::string_view value) -> std::string {
        const StaticField* f = findStatic(name);
        if (!f) return "no static field '" + std::string(name) + "'";
        if (!f->setFromText(value))
            return "static field " + std::string(name) + " takes " +
                   (f->kind == StaticField::Kind::Bool ? "true or false" : "a 32-bit whole number") + ", not '" +
                   std::string(value) + "'";
        // An empty string reports success; both refusals above return a message instead.
        return {};
    };
    return access;
}

}  // namespace hw::state
