/*
 * Extracts the translated text from the HTML answer and turns a raw response body into UTF-8.
 * find_result_text parses with libxml2's forgiving HTML parser, walks the tree to the first div of
 * class result-container and returns its stripped text. decode_body takes the charset from the
 * Content-Type through content_type_charset. It then either only validates UTF-8 or converts with
 * iconv. libxml2's global set-up runs once per process, before the first parse.
 */
#include "core/translate/result_page.h"

#include <iconv.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/text/py_text.h"
#include "core/text/utf8.h"

namespace vantorell::translate {
namespace {

// call_once runs the parser set-up exactly once, even when several threads parse at the same
// moment.
void init_libxml() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

bool is_ascii_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool has_class(const xmlNode* node, std::string_view wanted) {
    // The class attribute is split on ASCII white space and whole tokens are compared, so
    // "result-container-x" does not match. The attribute copy belongs to the caller and is freed
    // on every path past the null check.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("class"));
    if (value == nullptr) return false;
    const std::string_view classes(reinterpret_cast<const char*>(value));
    bool found = false;
    std::size_t pos = 0;
    while (pos < classes.size() && !found) {
        while (pos < classes.size() && is_ascii_space(classes[pos])) ++pos;
        std::size_t end = pos;
        while (end < classes.size() && !is_ascii_space(classes[end])) ++end;
        found = end > pos && classes.substr(pos, end - pos) == wanted;
        pos = end;
    }
    xmlFree(value);
    return found;
}

// The tag name is compared without regard to case.
bool is_result_div(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE && node->name != nullptr &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>("div")) == 0 &&
           has_class(node, "result-container");
}

// Document order without recursion.
const xmlNode* first_result_div(const xmlNode* root) {
    // Pre-order walk: descend into an element's first child, else go to the next sibling, else
    // climb until an ancestor has one. Climbing back to root or the document node ends the search,
    // so only root's subtree is visited. Children of non-element nodes are not entered.
    const xmlNode* node = root;
    while (node != nullptr) {
        if (is_result_div(node)) return node;
        if (node->children != nullptr && node->type == XML_ELEMENT_NODE) {
            node = node->children;
            continue;
        }
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node == root || (node != nullptr && node->type == XML_DOCUMENT_NODE))
                return nullptr;
        }
        if (node != nullptr) node = node->next;
    }
    return nullptr;
}

// Deleter, so the parsed document is freed on every return path of find_result_text.
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The output starts at four bytes per input byte plus 16, so 416 bytes for a 100-byte body. It
// doubles on E2BIG, and dst is rebuilt from the count already written because resizing can move
// the buffer. Any other iconv error, such as an invalid or incomplete sequence, fails the whole
// body.
bool convert_with_iconv(std::string_view body, const std::string& charset, DecodedBody& out) {
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        out.error = "unknown encoding: " + charset;
        return false;
    }
    std::string result;
    result.resize(body.size() * 4 + 16);
    char* in = const_cast<char*>(body.data());  // iconv does not write through it
    std::size_t in_left = body.size();
    char* dst = result.data();
    std::size_t out_left = result.size();
    bool ok = true;
    while (in_left > 0) {
        if (iconv(cd, &in, &in_left, &dst, &out_left) == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                const std::size_t used = static_cast<std::size_t>(dst - result.data());
                result.resize(result.size() * 2);
                dst = result.data() + used;
                out_left = result.size() - used;
                continue;
            }
            out.error = "'" + charset + "' codec can't decode the body";
            ok = false;
            break;
        }
    }
    // Closed on both the success and the error path.
    iconv_close(cd);
    if (!ok) return false;
    // Trimmed to the bytes actually written.
    result.resize(static_cast<std::size_t>(dst - result.data()));
    out.text = std::move(result);
    return true;
}

}  // namespace

std::optional<std::string> find_result_text(std::string_view html) {
    // htmlReadMemory takes an int length, so longer bodies are refused; an empty body has nothing
    // to search.
    if (html.empty() || html.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    init_libxml();
    // RECOVER keeps parsing through broken markup, NOERROR and NOWARNING silence reports, and
    // NONET stops any network access.
    const int options =
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options));
    if (!doc) return std::nullopt;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (root == nullptr) return std::nullopt;
    const xmlNode* div = first_result_div(root);
    if (div == nullptr) return std::nullopt;
    // Joins all descendant text. A null result becomes an empty string, so an empty div yields an
    // empty value, not nothing.
    xmlChar* content = xmlNodeGetContent(div);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text::py_strip(text);
}

std::string content_type_charset(std::string_view content_type) {
    const std::string lower = lower_ascii(content_type);
    std::size_t pos = 0;
    // Each "charset" must be followed, after optional white space, by '='; an occurrence without
    // '=' is skipped. The value ends at ';', a quote or white space: "text/html;
    // charset=\"UTF-8\"" gives "utf-8". "charset=" with nothing after it gives an empty string,
    // the same as no charset.
    while ((pos = lower.find("charset", pos)) != std::string::npos) {
        std::size_t i = pos + 7;
        while (i < lower.size() && is_ascii_space(lower[i])) ++i;
        if (i < lower.size() && lower[i] == '=') {
            ++i;
            while (i < lower.size() && is_ascii_space(lower[i])) ++i;
            const bool quoted = i < lower.size() && (lower[i] == '"' || lower[i] == '\'');
            if (quoted) ++i;
            std::size_t end = i;
            while (end < lower.size() && lower[end] != ';' && lower[end] != '"' &&
                   lower[end] != '\'' && !is_ascii_space(lower[end])) {
                ++end;
            }
            return lower.substr(i, end - i);
        }
        pos += 7;
    }
    return {};
}

DecodedBody decode_body(std::string_view body, std::string_view content_type) {
    DecodedBody out;
    std::string charset = content_type_charset(content_type);
    // With no charset or either spelling of UTF-8, the body is only validated and copied, never
    // converted.
    if (charset.empty() || charset == "utf-8" || charset == "utf8") {
        if (!text::is_valid_utf8(body)) {
            out.error = "'utf-8' codec can't decode the body";
            return out;
        }
        out.text = std::string(body);
        out.ok = true;
        return out;
    }
    // convert_with_iconv fills text or error itself; ok takes its return value.
    out.ok = convert_with_iconv(body, charset, out);
    return out;
}

}  // namespace vantorell::translate
