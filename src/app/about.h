#pragma once
// The maker's addresses: the one place every caption, message, link and mail takes
// them from. A packager sets them when building (CMake cache variables
// NUBELO_HOMEPAGE_URL and NUBELO_MAKER_EMAIL); an empty address means the program
// leaves out whatever would show it.
#ifndef NUBELO_HOMEPAGE_URL
#define NUBELO_HOMEPAGE_URL ""
#endif
#ifndef NUBELO_MAKER_EMAIL
#define NUBELO_MAKER_EMAIL ""
#endif

inline constexpr const char16_t *MakerWebAddress = u"" NUBELO_HOMEPAGE_URL;
inline constexpr const char16_t *AuthorMailAddress = u"" NUBELO_MAKER_EMAIL;
