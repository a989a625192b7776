#pragma once
// A project file as the injector edits it. Matching works on the decoded text with every line
// end read as LF (a BOM stays as U+FEFF); edits go back into the file's own bytes, so line ends,
// the BOM and every byte outside the replaced texts stay exactly as they were.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantorell::inject {

// One replacement in the text's coordinates (bytes of the LF text, end exclusive).
struct Edit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
};

class SourceFile {
public:
    // `raw` must be valid UTF-8.
    explicit SourceFile(std::string raw);

    const std::string& raw() const { return raw_; }
    // The text with LF line ends.
    const std::string& text() const { return text_; }

    // Byte range [begin, end) of a 1-based line of text(), without its line end.
    std::optional<std::pair<std::size_t, std::size_t>> line_range(std::size_t line) const;

    // The file's bytes with the edits applied (edits sorted and not overlapping). Line breaks
    // inside an edit's text are written in the file's own line-end style.
    std::string render(const std::vector<Edit>& edits) const;

private:
    std::size_t raw_offset(std::size_t text_offset) const;

    std::string raw_;
    std::string text_;
    std::vector<std::size_t> crlf_breaks_;  // text offsets of the LFs that stand for CR LF
    std::vector<std::size_t> line_starts_;
    std::string line_end_;                  // "\n", "\r\n" or "\r", from the first line end
};

}  // namespace vantorell::inject
