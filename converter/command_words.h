#pragma once

#include <string_view>

// The words that begin the node's commands in a reload file, each with the
// blank or blanks the node expects after it: every reload line is one of
// these commands, or empty (after a command that took its line's end
// along). A new kind of command adds its word here.

namespace converter {

inline constexpr std::string_view kArpWord = "arp ";
inline constexpr std::string_view kIpRouteWord = "iproute ";
inline constexpr std::string_view kRoutesWord = "routes ";
inline constexpr std::string_view kIpAddressWord = "ipaddress ";
inline constexpr std::string_view kModeWord = "mode ";
// The numbered parameter command: the four letters of mode, two blanks, a
// slash and a blank.
inline constexpr std::string_view kParmWord = "mode  / ";

inline constexpr std::string_view kCommandWords[] = {kArpWord,       kIpRouteWord, kRoutesWord,
                                                     kIpAddressWord, kModeWord,    kParmWord};

}  // namespace converter
