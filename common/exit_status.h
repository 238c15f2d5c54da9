// The exit statuses of every program: 0 when the run did its work, 1 when it failed; the
// programs that follow today's command-line conventions (zendis) also give 2 for a command
// line they cannot use.
#pragma once

namespace zentar::exit_status {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;

}  // namespace zentar::exit_status
