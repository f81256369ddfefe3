/*
 * Makes UiProbe and its two operations reachable by name through the registry.
 */
#include "UiProbe.h"

#include "platform/Registry.h"

using uitest::UiProbe;

HW_REGISTER(UiProbe, "UiProbe") { c.op("record", &UiProbe::record).op("ping", &UiProbe::ping); }
