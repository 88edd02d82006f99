#pragma once
// Whether this test program is built with the sanitizers ("make sanitize"), for the
// few checks whose premise the sanitizers' own run-time changes.
#if defined(__SANITIZE_ADDRESS__)
#define NUBELO_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUBELO_SANITIZED_BUILD 1
#endif
#endif

namespace sanitized_build {

#ifdef NUBELO_SANITIZED_BUILD
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

}
