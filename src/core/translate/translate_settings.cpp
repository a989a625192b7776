/*
 * Builds translator settings from the environment and prepares addresses for use in requests and
 * messages. A non-blank environment value replaces the default site address, and either one then
 * loses its trailing slashes. redact_proxy_url hides any credentials in a proxy URL before it
 * appears in a message.
 */
#include "core/translate/translate_settings.h"

#include <cstdlib>

#include "core/text/py_text.h"

namespace vantorell::translate {

TranslateSettings translate_settings_from_environment() {
    TranslateSettings settings;
    if (const char* value = std::getenv(kSiteAddressVariable)) {
        const std::string address = text::py_strip(value);
        // A value that is empty or only whitespace keeps the default site address.
        if (!address.empty()) settings.site_address = address;
    }
    // The default also goes through this step, so both sources end up in the same form.
    settings.site_address = normalise_site_address(settings.site_address);
    return settings;
}

std::string normalise_site_address(std::string_view address) {
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    return std::string(address);
}

std::string redact_proxy_url(std::string_view url) {
    const std::size_t scheme = url.find("://");
    // Without "://" the authority is taken to start at the first character.
    const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    const std::string_view authority =
        url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const std::size_t at = authority.rfind('@');
    // A URL with no "@" in its authority has no credentials and comes back unchanged.
    if (at == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, start));
    out += "***";
    out += url.substr(start + at);
    return out;
}

}  // namespace vantorell::translate
