#pragma once
// What the two XML formats share: the XML 1.0 character check and the pretty-printed dump.

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace vantorell::exports {

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;

// "" when every character may appear in an XML 1.0 document, else a description of the first
// one that may not ("U+0001"). The writer would put such a character into the file unchecked,
// and no reader would accept that file.
std::string xml_char_problem(std::string_view text);

// The error for a text of `key` that XML cannot carry, or "" when it can.
std::string xml_text_error(std::string_view key, std::string_view text);

// The document with the declaration line, two spaces per level and a final line break.
std::string dump_xml(xmlDoc* doc);

// Sets a text child; the text is escaped as XML requires.
xmlNode* add_text_child(xmlNode* parent, xmlNs* ns, const char* name, std::string_view text);
void set_attribute(xmlNode* node, const char* name, std::string_view value);

}  // namespace vantorell::exports
