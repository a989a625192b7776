/*
 * Writes an XLIFF 1.2 document with libxml2, and each collected pair becomes one numbered
 * trans-unit with the key as source, the value as target and a note. Before any node is built,
 * every key and value is checked for characters XML 1.0 cannot hold. The first problem found is
 * returned as the error, with no text. Pairs are not merged, so a repeated key yields repeated
 * units.
 */
#include "core/export/xliff_format.h"

#include "core/export/export_pairs.h"
#include "core/export/xml_text.h"

namespace vantorell::exports {

Rendered render_xliff(const i18n::StringRecordList& records, const ExportContext& /*context*/) {
    const auto pairs = collect_pairs(records);
    Rendered rendered;
    for (const ExportPair& pair : pairs) {
        // The key stands in the source and in the note.
        std::string error = xml_text_error(pair.key, pair.key);
        // The value is checked only when the key passed. The first bad text stops the whole render
        // before a document exists.
        if (error.empty()) error = xml_text_error(pair.key, pair.value);
        if (!error.empty()) {
            rendered.error = error;
            return rendered;
        }
    }
    // XmlDoc frees the document, and with it the whole tree attached below the root, when the
    // function returns.
    XmlDoc doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("xliff"));
    xmlDocSetRootElement(doc.get(), root);
    xmlNs* ns = xmlNewNs(
        root, reinterpret_cast<const xmlChar*>("urn:oasis:names:tc:xliff:document:1.2"), nullptr);
    xmlSetNs(root, ns);
    set_attribute(root, "version", "1.2");

    xmlNode* file = xmlNewChild(root, ns, reinterpret_cast<const xmlChar*>("file"), nullptr);
    set_attribute(file, "original", "Vantorell");
    set_attribute(file, "source-language", "en");
    // The language pair is fixed here; the context is not consulted.
    set_attribute(file, "target-language", "fa");
    set_attribute(file, "datatype", "plaintext");
    xmlNode* body = xmlNewChild(file, ns, reinterpret_cast<const xmlChar*>("body"), nullptr);

    std::size_t number = 0;
    for (const ExportPair& pair : pairs) {
        xmlNode* unit =
            xmlNewChild(body, ns, reinterpret_cast<const xmlChar*>("trans-unit"), nullptr);
        // Ids run 1, 2, 3 in pair order, so the third pair gets id "3" and the count equals the
        // last id.
        set_attribute(unit, "id", std::to_string(++number));
        add_text_child(unit, ns, "source", pair.key);
        add_text_child(unit, ns, "target", pair.value);
        xmlNode* note = add_text_child(unit, ns, "note", "Translation for " + pair.key);
        set_attribute(note, "from", "Vantorell");
    }
    rendered.text = platform_lines(dump_xml(doc.get()));
    rendered.count = number;
    return rendered;
}

}  // namespace vantorell::exports
