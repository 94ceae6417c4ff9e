#pragma once
// What the catalogue clients and the catalogue server (tombaro-catalogue) agree on: the request
// paths, and this program's identity in the catalogue. docs/catalogue-protocol.md describes the
// fields and replies of every request.

#include <string_view>

namespace tombaro::catalogue {

// Scripts.
inline constexpr std::string_view kScriptListPath = "/scripts/scr_getlist.php";
inline constexpr std::string_view kScriptGetPath = "/scripts/scr_getdata.php";
inline constexpr std::string_view kScriptRatePath = "/scripts/scr_setrate.php";
inline constexpr std::string_view kScriptTitlePath = "/scripts/scr_chktitle.php";
inline constexpr std::string_view kScriptPutPath = "/scripts/scr_putscript.php";
inline constexpr std::string_view kScriptRatingsPath = "/scripts/scr_getrates.php";
// Wheel systems.
inline constexpr std::string_view kSystemListPath = "/scripts/sys_getlist.php";
inline constexpr std::string_view kSystemGetPath = "/scripts/sys_getdata.php";
inline constexpr std::string_view kSystemPutPath = "/scripts/sys_putdata.php";

// The application id ("appid") this program sends, and the name a new catalogue database knows
// it by.
inline constexpr std::string_view kProgramAppId = "{7D2D3351-D760-4434-A9DA-0BF912603D9B}";
inline constexpr std::string_view kProgramAppName = "Tombaro_6r49";

}  // namespace tombaro::catalogue
