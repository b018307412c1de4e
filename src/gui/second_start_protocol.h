#pragma once

#include <QtGlobal>

// What a refused copy and the running one say to each other (second_start_listener.h).
namespace second_start {

// What a refused copy sends, and what the running copy answers once its window is raised.
inline constexpr char REQUEST[] = "show\n";
inline constexpr char ANSWER[] = "shown\n";
// Requests are one short line; anything longer is not ours.
inline constexpr qint64 MOST_REQUEST_BYTES = 64;

} // namespace second_start
