/*
 * Gives Os an SDL-backed URL opener and screen saver switch, with a filter in front of the opener
 * that passes only web addresses.
 */
#include "platform/desktop/DesktopOs.h"

#include <SDL.h>

#include <cctype>
#include <string>

#include "platform/Log.h"
#include "platform/os/Os.h"

namespace hw {

bool isOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass, so UTF-8 addresses are let through.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

void installDesktopOs(Os& os, Log& log) {
    // The hook keeps a reference to log, so log must outlive it or removeDesktopOs must come
    // first.
    os.urlOpener = [&log](const std::string& url) {
        if (!isOpenableUrl(url)) {
            log.line("open url refused (not an http or https address): " + url);
            return;
        }
        if (SDL_OpenURL(url.c_str()) != 0) log.line("open url failed: " + std::string(SDL_GetError()));
    };
    os.awakeKeeper = [](bool on) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    };
    // SDL holds the screen saver off by default; the game's own wish decides instead.
    os.awakeKeeper(os.keptAwake());
}

void removeDesktopOs(Os& os) {
    os.urlOpener = nullptr;
    os.awakeKeeper = nullptr;
}

}  // namespace hw
