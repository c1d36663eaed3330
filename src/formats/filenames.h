// The names of the organiser's files and of the refill file, as the three
// programs look for them in the current directory.
#pragma once

#include <string_view>

namespace tovak {

inline constexpr std::string_view scheduleFileName = "ZT_SCHED.DAT";
inline constexpr std::string_view eventFileName = "ZT_EVENT.DAT";
inline constexpr std::string_view refillFileName = "SCHEDPRT.DAT";

}  // namespace tovak
