/*
 * Records each request first, then passes it to a hook if set.
 */
#include "platform/os/Os.h"

namespace hw {

void Os::openUrl(const std::string& url) {
    urls_.push_back(url);
    if (urlOpener) urlOpener(url);
}

void Os::keepAwake(bool on) {
    keepAwake_ = on;
    if (awakeKeeper) awakeKeeper(on);
}

}  // namespace hw
