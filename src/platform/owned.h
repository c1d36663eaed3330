// An owner for an object that is let go by a free function of its own (a C
// library's free, destroy or unref, or one the platform keeps for a record
// only it knows): std::unique_ptr with that function as its deleter.
#pragma once

#include <memory>

namespace tovak {

template <auto release>
struct ReleasedBy {
    template <typename T>
    void operator()(T* object) const {
        release(object);
    }
};

template <typename T, auto release>
using Owned = std::unique_ptr<T, ReleasedBy<release>>;

}  // namespace tovak
