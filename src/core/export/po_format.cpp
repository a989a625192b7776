/*
 * Writes gettext PO catalogues whose message ids are the keys, and supplies the header and
 * catalogue builders that the POT template reuses. render_po merges the collected pairs and builds
 * a header with Language and Plural-Forms fields. po_catalogue then emits a reference comment,
 * msgid and msgstr for each entry, first aligning each value's outer line breaks to its key.
 */
#include "core/export/po_format.h"

namespace vantorell::exports {

std::string po_string(std::string_view text) {
    return c_style_quoted(text, {.tab = true, .carriage_return = true});
}

std::string po_align_line_breaks(std::string_view msgid, std::string_view msgstr) {
    if (msgstr.empty()) return {};
    // Example: msgid "\nHi" with msgstr "Salut\n\n" strips to "Salut", then gains only the leading
    // break, giving "\nSalut".
    std::string_view core = msgstr;
    while (!core.empty() && core.front() == '\n') core.remove_prefix(1);
    while (!core.empty() && core.back() == '\n') core.remove_suffix(1);
    std::string out;
    if (!msgid.empty() && msgid.front() == '\n') out.push_back('\n');
    out.append(core);
    // The out == "\n" test stops a second break when the value held nothing but line breaks: msgid
    // "\nA\n" with msgstr "\n" gives "\n", not "\n\n".
    if (!msgid.empty() && msgid.back() == '\n' && !(out == "\n")) out.push_back('\n');
    return out;
}

std::vector<std::string> po_header_lines(text::Clock::time_point now, bool is_template) {
    std::vector<std::string> fields = {
        "Project-Id-Version: Vantorell",
        "POT-Creation-Date: " + text::format_local(now, text::kStampMinutes),
        "PO-Revision-Date: ",
        "Last-Translator: ",
        "Language-Team: ",
    };
    if (!is_template) fields.emplace_back("Language: ");
    fields.emplace_back("MIME-Version: 1.0");
    fields.emplace_back("Content-Type: text/plain; charset=UTF-8");
    fields.emplace_back("Content-Transfer-Encoding: 8bit");
    if (!is_template) fields.emplace_back("Plural-Forms: nplurals=2; plural=(n != 1);");

    // Each field is followed by "\n" and quoted, forming the header entry under the empty msgid.
    std::vector<std::string> lines = {"msgid \"\"", "msgstr \"\""};
    for (const std::string& field : fields) lines.push_back(po_string(field + "\n"));
    return lines;
}

namespace {

// The reference comment is one line whatever the key holds.
std::string reference_comment(std::string_view key) {
    std::string out = "#: ";
    for (char c : key) out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    return out;
}

}  // namespace

std::string po_catalogue(const std::vector<std::string>& header,
                         const std::vector<ExportPair>& entries) {
    std::string out;
    for (const std::string& line : header) out += line + "\n";
    out += "\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExportPair& entry = entries[i];
        // A blank line separates entries, with none after the last.
        if (i > 0) out += "\n";
        out += reference_comment(entry.key) + "\n";
        out += "msgid " + po_string(entry.key) + "\n";
        out += "msgstr " + po_string(po_align_line_breaks(entry.key, entry.value)) + "\n";
    }
    return platform_lines(std::move(out));
}

Rendered render_po(const i18n::StringRecordList& records, const ExportContext& context) {
    const auto pairs = merge_pairs(collect_pairs(records));
    Rendered rendered;
    rendered.text = po_catalogue(po_header_lines(context.now, false), pairs);
    rendered.count = pairs.size();
    return rendered;
}

}  // namespace vantorell::exports
