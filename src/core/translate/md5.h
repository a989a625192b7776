#pragma once
// MD5 as 32 lower-case hexadecimal digits (used for cache keys, not for security).

#include <string>
#include <string_view>

namespace vantorell::translate {

std::string md5_hex(std::string_view data);

}  // namespace vantorell::translate
