/*
 * Renders records as an Android resources file. Pairs are collected, their keys turned into
 * resource names, then merged so that a repeated name keeps its first place and takes the last
 * value. Every key and value is checked for text XML cannot hold before any XML is built, and the
 * first problem becomes the error. On success there is one string element per merged entry, and
 * the count is the merged count.
 */
#include "core/export/android_format.h"

#include "core/export/export_pairs.h"
#include "core/export/xml_text.h"
#include "core/text/py_text.h"

namespace vantorell::exports {

// For example, "Save File-Name" becomes "save_file_name" after lower-casing.
std::string android_name(std::string_view key) {
    std::string name = text::py_lower(key);
    for (char& c : name) {
        if (c == ' ' || c == '-') c = '_';
    }
    return name;
}

std::string android_escape(std::string_view value) {
    std::string out;
    // Eight spare bytes leave room for a few escapes before the string must grow.
    out.reserve(value.size() + 8);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                // A CR is written as a unicode escape.
                out += "\\u000D";
                break;
            case '@':
            case '?':
                // Only a leading @ or ? is escaped: "@home" becomes "\@home", while "a@b" is left
                // as it is.
                if (i == 0) out.push_back('\\');
                out.push_back(c);
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

Rendered render_android(const i18n::StringRecordList& records, const ExportContext& /*context*/) {
    std::vector<ExportPair> named;
    // Renaming happens before merging, so keys such as "Ok Button" and "ok-button" collapse into
    // one entry.
    for (ExportPair& pair : collect_pairs(records)) {
        named.push_back({android_name(pair.key), std::move(pair.value)});
    }
    const auto entries = merge_pairs(named);

    Rendered rendered;
    for (const ExportPair& entry : entries) {
        // The key is checked before the value; the first error returns with text empty and count
        // 0.
        std::string error = xml_text_error(entry.key, entry.key);
        if (error.empty()) error = xml_text_error(entry.key, entry.value);
        if (!error.empty()) {
            rendered.error = error;
            return rendered;
        }
    }
    XmlDoc doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("resources"));
    xmlDocSetRootElement(doc.get(), root);
    for (const ExportPair& entry : entries) {
        xmlNode* node = add_text_child(root, nullptr, "string", android_escape(entry.value));
        set_attribute(node, "name", entry.key);
    }
    rendered.text = platform_lines(dump_xml(doc.get()));
    rendered.count = entries.size();
    return rendered;
}

}  // namespace vantorell::exports
