#pragma once
// Where the online translator sends its requests and which proxies it may use.

#include <string>
#include <string_view>
#include <vector>

namespace vantorell::translate {

// Scheme and host of the public web translation site (no path).
inline constexpr const char* kDefaultSiteAddress = "https://translate.google.com";
// A public page that answers with status 200; a proxy that fetches it works.
inline constexpr const char* kDefaultProbeAddress = "https://www.google.com/";
// When set, replaces the site address (a mirror, or a stand-in service in tests).
inline constexpr const char* kSiteAddressVariable = "VANTORELL_TRANSLATE_URL";

struct TranslateSettings {
    std::string site_address = kDefaultSiteAddress;
    std::string probe_address = kDefaultProbeAddress;
    std::vector<std::string> proxies;  // PROXIES: proxy URLs, possibly with credentials
};

// The defaults, with the site address taken from VANTORELL_TRANSLATE_URL when it is set and
// not blank.
TranslateSettings translate_settings_from_environment();

// The site address without trailing slashes, so that "/m" and "/" can be appended.
std::string normalise_site_address(std::string_view address);

// A proxy URL fit for messages: any user name and password are replaced by "***".
std::string redact_proxy_url(std::string_view url);

}  // namespace vantorell::translate
