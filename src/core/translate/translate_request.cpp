/*
 * Builds the address and Referer of one request to the mobile translation page. quote_text
 * percent-encodes each value, translate_page_url places the encoded target language and text into
 * a fixed query, and translate_referer gives the site root. The site address is expected without a
 * trailing slash, so that appending "/m" or "/" gives exactly one slash.
 */
#include "core/translate/translate_request.h"

namespace vantorell::translate {

std::string quote_text(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three bytes per input byte is the worst case, when every byte becomes %XX.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Working on unsigned bytes keeps UTF-8 bytes of 0x80 and above positive, so the shifts
        // below index kHex in range. For example "é" (0xC3 0xA9) becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(ch);
        const bool keep = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '_' || byte == '.' ||
                          byte == '-' || byte == '~' || byte == '/';
        if (keep) {
            out.push_back(ch);
        } else {
            // The high nibble comes first, then the low one: "&" (0x26) gives "%26" and a space
            // gives "%20".
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::string translate_page_url(std::string_view site_address, std::string_view text,
                               std::string_view dest) {
    std::string url(site_address);
    url += "/m?sl=auto&tl=";
    // Encoded like the text, so that a code holding "&", "#" or a space cannot change the query.
    url += quote_text(dest);
    url += "&q=";
    url += quote_text(text);
    return url;
}

std::string translate_referer(std::string_view site_address) {
    return std::string(site_address) + "/";
}

}  // namespace vantorell::translate
