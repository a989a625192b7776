/*
 * Checks text against the XML 1.0 character rules and wraps the libxml2 calls the XML exporters
 * share. Those calls build text children and attributes from string_views and dump a document to a
 * UTF-8 string. Exporters run xml_text_error over every text before building a tree, so that a bad
 * character becomes an error message.
 */
#include "core/export/xml_text.h"

#include <array>
#include <cstdio>

#include "core/text/utf8.h"

namespace vantorell::exports {
namespace {

// These ranges are the XML 1.0 Char production. C0 controls other than tab, LF and CR fall
// outside, as do the surrogates D800–DFFF and FFFE/FFFF.
bool is_xml_char(char32_t cp) {
    if (cp == 0x9 || cp == 0xA || cp == 0xD) return true;
    if (cp >= 0x20 && cp <= 0xD7FF) return true;
    if (cp >= 0xE000 && cp <= 0xFFFD) return true;
    return cp >= 0x10000 && cp <= 0x10FFFF;
}

const xmlChar* xml_chars(const std::string& s) {
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

}  // namespace

std::string xml_char_problem(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = text::decode_next(text, pos);
        // An undecodable byte also decodes as U+FFFD; it is as unusable as a control character.
        const bool undecodable = cp == 0xFFFD && pos - start == 1;
        if (!undecodable && is_xml_char(cp)) continue;
        std::array<char, 16> buf{};
        if (undecodable) {
            // A lone 0x80 byte reports "byte 0x80", while U+0001 reports "U+0001"; the 16-byte
            // buffer holds either form.
            std::snprintf(buf.data(), buf.size(), "byte 0x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(text[start])));
        } else {
            std::snprintf(buf.data(), buf.size(), "U+%04X", static_cast<unsigned>(cp));
        }
        return buf.data();
    }
    return {};
}

std::string xml_text_error(std::string_view key, std::string_view text) {
    const std::string problem = xml_char_problem(text);
    if (problem.empty()) return {};
    return "The text of \"" + std::string(key) + "\" holds a character that XML cannot carry (" +
           problem + ").";
}

std::string dump_xml(xmlDoc* doc) {
    xmlChar* memory = nullptr;
    int size = 0;
    // Format flag 1 turns on indentation. With the encoding "utf-8", non-ASCII text is written as
    // raw bytes. If the dump fails, memory stays null and an empty string is returned.
    xmlDocDumpFormatMemoryEnc(doc, &memory, &size, "utf-8", 1);
    std::string out;
    if (memory) {
        out.assign(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(size));
        xmlFree(memory);
    }
    return out;
}

xmlNode* add_text_child(xmlNode* parent, xmlNs* ns, const char* name, std::string_view text) {
    // Copied into a std::string because libxml2 reads a null-terminated string, which a
    // string_view need not be.
    const std::string content(text);
    return xmlNewTextChild(parent, ns, reinterpret_cast<const xmlChar*>(name), xml_chars(content));
}

void set_attribute(xmlNode* node, const char* name, std::string_view value) {
    const std::string content(value);
    xmlNewProp(node, reinterpret_cast<const xmlChar*>(name), xml_chars(content));
}

}  // namespace vantorell::exports
