// Owners for the objects libical hands out: each is freed by its own
// function when its owner goes.
#pragma once

#include <libical/ical.h>

#include <memory>

#include "platform/owned.h"

namespace tovak::ics {

using ComponentPointer = Owned<icalcomponent, icalcomponent_free>;
using RecurIteratorPointer = Owned<icalrecur_iterator, icalrecur_iterator_free>;
using StringPointer = Owned<char, icalmemory_free_buffer>;

// A zone the file defines is freed with its parts.
inline void freeZone(icaltimezone* zone) { icaltimezone_free(zone, 1); }
using ZonePointer = Owned<icaltimezone, freeZone>;

}  // namespace tovak::ics
