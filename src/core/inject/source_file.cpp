/*
 * The constructor converts the bytes once into LF text, a table of line starts and the offsets
 * where a two-byte CR LF became one LF. line_range reads that table, and render uses the offsets
 * to carry LF-text edits back onto the raw bytes.
 */
#include "core/inject/source_file.h"

#include <algorithm>

namespace vantorell::inject {

SourceFile::SourceFile(std::string raw) : raw_(std::move(raw)) {
    text_.reserve(raw_.size());
    line_starts_.push_back(0);
    for (std::size_t i = 0; i < raw_.size(); ++i) {
        const char c = raw_[i];
        // A lone CR becomes one LF and keeps offsets aligned, so only CR LF pairs are recorded:
        // "a\r\nb" gives text "a\nb", crlf_breaks_ {1} and line starts {0, 2}.
        if (c == '\r') {
            const bool pair = i + 1 < raw_.size() && raw_[i + 1] == '\n';
            if (line_end_.empty()) line_end_ = pair ? "\r\n" : "\r";
            if (pair) {
                crlf_breaks_.push_back(text_.size());
                ++i;
            }
            text_.push_back('\n');
            line_starts_.push_back(text_.size());
        } else {
            if (c == '\n') {
                if (line_end_.empty()) line_end_ = "\n";
                line_starts_.push_back(text_.size() + 1);
            }
            text_.push_back(c);
        }
    }
    if (line_end_.empty()) line_end_ = "\n";
}

std::optional<std::pair<std::size_t, std::size_t>> SourceFile::line_range(std::size_t line) const {
    if (line == 0 || line > line_starts_.size()) return std::nullopt;
    const std::size_t begin = line_starts_[line - 1];
    // Ends one short of the next line's start to drop the LF; the last line runs to the end of the
    // text.
    const std::size_t end = line < line_starts_.size() ? line_starts_[line] - 1 : text_.size();
    if (begin > text_.size()) return std::nullopt;
    return std::make_pair(begin, end);
}

std::size_t SourceFile::raw_offset(std::size_t text_offset) const {
    // Counts CR LF pairs strictly before the offset: with breaks {1}, offset 2 maps to raw 3 and
    // offset 1 to raw 1, the CR itself.
    const auto before = std::lower_bound(crlf_breaks_.begin(), crlf_breaks_.end(), text_offset);
    return text_offset + static_cast<std::size_t>(before - crlf_breaks_.begin());
}

std::string SourceFile::render(const std::vector<Edit>& edits) const {
    std::string out;
    out.reserve(raw_.size() + 64);
    std::size_t raw_pos = 0;
    for (const Edit& edit : edits) {
        const std::size_t raw_begin = raw_offset(edit.begin);
        out.append(raw_, raw_pos, raw_begin - raw_pos);
        for (std::size_t i = 0; i < edit.text.size(); ++i) {
            const char c = edit.text[i];
            if (c == '\r' || c == '\n') {
                // CR LF, a lone CR and LF each give one line end.
                if (c == '\r' && i + 1 < edit.text.size() && edit.text[i + 1] == '\n') ++i;
                out += line_end_;
            } else {
                out.push_back(c);
            }
        }
        raw_pos = raw_offset(edit.end);
    }
    out.append(raw_, raw_pos, std::string::npos);
    return out;
}

}  // namespace vantorell::inject
