/*
 * Keeps a sorted list of non-overlapping replacements against the unchanged read text. That text
 * is held by reference, so it must outlive the set. Searches and free-range checks work in byte
 * offsets of the read text. current() applies the list on demand. current_span maps code-point
 * offsets in the applied text back to read-text bytes by walking the replacements in order.
 */
#include "core/inject/edit_set.h"

#include <algorithm>

#include "core/text/utf8.h"

namespace vantorell::inject {

bool EditSet::is_free(std::size_t begin, std::size_t end) const {
    // The first edit that ends after `begin` is the only one that can overlap.
    const auto it = std::upper_bound(edits_.begin(), edits_.end(), begin,
                                     [](std::size_t pos, const Edit& e) { return pos < e.end; });
    // Because the edits are sorted and disjoint, their ends are sorted too, which upper_bound
    // relies on. Example: with edits [2,5) and [8,10), a begin of 5 finds [8,10), so the range is
    // free only when end <= 8.
    return it == edits_.end() || it->begin >= end;
}

std::optional<std::size_t> EditSet::find_free(std::string_view needle, std::size_t from,
                                              std::size_t start_limit) const {
    if (needle.empty()) return std::nullopt;
    const std::string_view hay(text_);
    // The search steps forward by one byte, so overlapping occurrences are tried too: "aa" in
    // "aaa" is tried at 0 and then at 1.
    for (std::size_t pos = hay.find(needle, from); pos != std::string_view::npos;
         pos = hay.find(needle, pos + 1)) {
        // Occurrences come in increasing order, so the first one at or past the limit ends the
        // search.
        if (pos >= start_limit) break;
        if (is_free(pos, pos + needle.size())) return pos;
    }
    return std::nullopt;
}

void EditSet::replace(std::size_t begin, std::size_t end, std::string replacement) {
    // The new edit goes before the first edit whose begin is not smaller, which keeps the list
    // sorted. Overlap is not checked here, so the caller must check is_free first.
    const auto it = std::lower_bound(edits_.begin(), edits_.end(), begin,
                                     [](const Edit& e, std::size_t pos) { return e.begin < pos; });
    edits_.insert(it, Edit{begin, end, std::move(replacement)});
}

std::optional<std::size_t> EditSet::byte_of_cp(std::size_t cp) const {
    // Decodes code points one at a time from the start of the text. A cp equal to the text's
    // length gives text_.size(); anything beyond the length gives nullopt.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < cp; ++i) {
        if (pos >= text_.size()) return std::nullopt;
        text::decode_next(text_, pos);
    }
    return pos;
}

std::optional<std::pair<std::size_t, std::size_t>> EditSet::current_span(std::size_t cp_begin,
                                                                         std::size_t cp_end) const {
    const std::size_t length = current_cp_length();
    // An end past the text is clamped: with a current length of 10, the span (4, 50) becomes (4,
    // 10).
    cp_end = std::min(cp_end, length);
    if (cp_begin > cp_end) return std::nullopt;

    // Current code-point offset to the read text's offset, through the replacements before it.
    const auto to_read = [this](std::size_t cp, bool is_end) -> std::optional<std::size_t> {
        // Each replacement before the offset adds its inserted code points minus its removed ones
        // to the shift. Example: read "abcdef" with [1,3) "bc" replaced by "XYZW" gives current
        // "aXYZWdef". Current offset 6 ('e') passes cur_begin 1 and cur_end 5, so shift becomes 2
        // and the read offset is 4, which is 'e'.
        std::int64_t shift = 0;  // current minus read, in code points
        for (const Edit& edit : edits_) {
            const auto begin_cp = text::cp_length(std::string_view(text_).substr(0, edit.begin));
            const auto removed = text::cp_length(
                std::string_view(text_).substr(edit.begin, edit.end - edit.begin));
            const auto inserted = text::cp_length(edit.text);
            const auto cur_begin = static_cast<std::int64_t>(begin_cp) + shift;
            const auto cur_end = cur_begin + static_cast<std::int64_t>(inserted);
            const auto c = static_cast<std::int64_t>(cp);
            // An end offset equal to a replacement's current start belongs before it. A start
            // offset there counts as inside the replacement, unless that replacement inserted
            // nothing.
            if (c < cur_begin || (c == cur_begin && is_end)) break;
            if (c < cur_end) return std::nullopt;  // inside a replacement
            shift += static_cast<std::int64_t>(inserted) - static_cast<std::int64_t>(removed);
        }
        return byte_of_cp(static_cast<std::size_t>(static_cast<std::int64_t>(cp) - shift));
    };
    const auto begin = to_read(cp_begin, false);
    const auto end = to_read(cp_end, true);
    // The mapped byte range must not overlap any replacement in the read text either, for example
    // a span that reaches across one.
    if (!begin || !end || *begin > *end || !is_free(*begin, *end)) return std::nullopt;
    return std::make_pair(*begin, *end);
}

std::string EditSet::current() const {
    std::string out;
    out.reserve(text_.size());
    std::size_t pos = 0;
    for (const Edit& edit : edits_) {
        // Copies the untouched gaps between edits in order. This relies on the edits being sorted
        // and disjoint.
        out.append(text_, pos, edit.begin - pos);
        out += edit.text;
        pos = edit.end;
    }
    out.append(text_, pos, std::string::npos);
    return out;
}

std::size_t EditSet::current_cp_length() const { return text::cp_length(current()); }

}  // namespace vantorell::inject
