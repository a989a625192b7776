#pragma once
// The replacements of one file in one pass, kept in the coordinates of the text as it was read.
// A replaced text is never matched again: a search skips every occurrence that overlaps an
// earlier replacement, so a later record cannot land inside a translation already written.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/inject/source_file.h"

namespace vantorell::inject {

class EditSet {
public:
    explicit EditSet(const std::string& text) : text_(text) {}

    // True when [begin, end) overlaps no replacement.
    bool is_free(std::size_t begin, std::size_t end) const;

    // First occurrence of `needle` at or after `from` that overlaps no replacement and starts
    // before `start_limit`. An empty needle never matches.
    std::optional<std::size_t> find_free(std::string_view needle, std::size_t from = 0,
                                         std::size_t start_limit = std::string::npos) const;

    // Records a replacement of [begin, end); the range must be free.
    void replace(std::size_t begin, std::size_t end, std::string replacement);

    // A code-point span of the current text (the read text with the replacements made so far)
    // as a byte range of the read text; empty when the span touches replaced text or lies
    // outside the text. An end beyond the text is cut to it.
    std::optional<std::pair<std::size_t, std::size_t>> current_span(std::size_t cp_begin,
                                                                    std::size_t cp_end) const;

    // The current text and its length in code points.
    std::string current() const;
    std::size_t current_cp_length() const;

    const std::vector<Edit>& edits() const { return edits_; }
    bool empty() const { return edits_.empty(); }

private:
    std::optional<std::size_t> byte_of_cp(std::size_t cp) const;

    const std::string& text_;
    std::vector<Edit> edits_;  // sorted by begin, never overlapping
};

}  // namespace vantorell::inject
