/*
 * Starts the notice once per run and counts it down, one call per frame.
 */
#include "platform/prefs/SaveNotice.h"

#include <string>

#include "platform/Log.h"
#include "platform/prefs/Preferences.h"

namespace hw {

void advanceSaveNotice(SaveNotice& notice, const Preferences& prefs, float realSeconds, Log& log) {
    // Counting down before starting gives a new notice its full time.
    if (notice.visible()) notice.remaining -= realSeconds;
    if (notice.given || !prefs.unsaved()) return;
    notice.given = true;
    notice.remaining = SaveNotice::kSeconds;
    log.line("notice: " + std::string(SaveNotice::kText));
}

}  // namespace hw
