// The reproducible-builds convention: SOURCE_DATE_EPOCH pins the moment a program
// shows, so that its outputs can be reproduced byte for byte.
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace zentar {

// The moment SOURCE_DATE_EPOCH names (seconds since 1970, UTC), or nothing when it is
// unset or empty. An unusable value gives one warning line on standard error, naming `program`
// and what it falls back to (`fallback`, e.g. "the local clock").
std::optional<std::time_t> PinnedMoment(std::string_view program, std::string_view fallback);

}  // namespace zentar
