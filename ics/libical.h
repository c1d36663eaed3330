// Owners for the objects libical hands out: each is freed by its own
// function when its owner goes.
#pragma once

#include <libical/ical.h>

#include <memory>

namespace tovak::ics {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
struct RecurIteratorFree {
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
struct StringFree {
    void operator()(char* text) const { icalmemory_free_buffer(text); }
};

using ComponentPointer = std::unique_ptr<icalcomponent, ComponentFree>;
using RecurIteratorPointer = std::unique_ptr<icalrecur_iterator, RecurIteratorFree>;
using StringPointer = std::unique_ptr<char, StringFree>;

}  // namespace tovak::ics
