#pragma once
// The maker's addresses shown in captions, hints and links.
inline constexpr const char16_t *MakerWebAddress = u"https://nubelo.example.com";
inline constexpr const char16_t *PluginDownloadAddress = u"https://nubelo.example.com/plugins";
inline constexpr const char16_t *AuthorMailAddress = u"nubelo@example.com";
