// Owners for the objects libical hands out: each is freed by its own
// function when its owner goes.
#pragma once

#include <libical/ical.h>

#include <memory>

namespace tovak::ics {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
struct ParserFree {
    void operator()(icalparser* parser) const { icalparser_free(parser); }
};
struct RecurIteratorFree {
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
// A zone made from a VTIMEZONE of our own (the built-in ones belong to libical).
struct TimezoneFree {
    void operator()(icaltimezone* zone) const { icaltimezone_free(zone, 1); }
};
struct StringFree {
    void operator()(char* text) const { icalmemory_free_buffer(text); }
};

using ComponentPointer = std::unique_ptr<icalcomponent, ComponentFree>;
using ParserPointer = std::unique_ptr<icalparser, ParserFree>;
using RecurIteratorPointer = std::unique_ptr<icalrecur_iterator, RecurIteratorFree>;
using TimezonePointer = std::unique_ptr<icaltimezone, TimezoneFree>;
using StringPointer = std::unique_ptr<char, StringFree>;

}  // namespace tovak::ics
