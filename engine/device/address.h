#pragma once
// Which addresses the game may hand to the system's browser. An address comes
// from settings, from the downloaded catalogue or from content, so it is checked
// before anything opens it; the opener (Device::OpenURL) calls these.
//
//   IsPackageId("com.maker.game")                     true
//   IsWebAddress("https://maker.example/privacy")     true
//   IsWebAddress("http://maker.example")              false: https only
//   BrowserAddress("market://details?id=com.maker.game", "https://store.example/details?id=")
//       -> "https://store.example/details?id=com.maker.game"

#include <optional>
#include <string>
#include <string_view>

namespace ob {

// A package id: 1 to 255 letters, digits, '_' and '.'.
bool IsPackageId(std::string_view id);

// An https address with nothing a browser or a command line could read two ways:
// "https://", a host of letters, digits, '-' and '.', an optional ":port", then
// only the printable ASCII characters an address may hold unescaped (letters,
// digits and -._~:/?#[]@!$&'()*+,;=) and %XX escapes. No spaces, no control
// characters, no user name before the host, at most 2048 characters.
bool IsWebAddress(std::string_view address);

// The store prefix every store link of the game is written with, followed by a
// package id: "market://details?id=com.maker.game".
inline constexpr std::string_view kStoreLinkPrefix = "market://details?id=";

// What the browser is given for an address: a valid https address as it is; a
// store link for a valid package id as `storePage` followed by the id (when that
// is itself a valid https address). Anything else: nullopt.
std::optional<std::string> BrowserAddress(std::string_view address, std::string_view storePage);

// A short printable form of an address for log messages: non-printable
// characters become '?', and it is cut after 120 characters.
std::string Printable(std::string_view address);

}  // namespace ob
