#pragma once
// The codes of the regional sites, as the preferences store them and app.siteID holds them.
// Code the program does not know reads as the US site.
#include <QLatin1String>

namespace siteIDs
{
inline constexpr QLatin1String us{"1"};
inline constexpr QLatin1String canada{"2"};
inline constexpr QLatin1String germany{"3"};
inline constexpr QLatin1String uk{"4"};
} // namespace siteIDs
