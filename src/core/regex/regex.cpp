// Wraps 8-bit PCRE2; the width macro must come before pcre2.h. The constructor compiles with UTF
// and Unicode properties, tries JIT and records the capture count. run matches with a per-thread
// match context and copies the offset vector into a Match, and finditer repeats run with Python's
// empty-match rule. search, match and fullmatch are one-call wrappers. A Match keeps a view of the
// subject, so the subject must outlive it.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "core/regex/regex.h"

#include <pcre2.h>

#include <array>
#include <limits>

namespace vantorell::regex {
namespace {

std::string error_text(int code) {
    std::array<PCRE2_UCHAR, 256> buf{};
    // The buffer is zeroed and the library writes a terminated message, cut short if it is longer
    // than 256 units.
    pcre2_get_error_message(code, buf.data(), buf.size());
    return reinterpret_cast<const char*>(buf.data());
}

// Limits high enough that a long literal or a multi-megabyte file never makes a pattern give
// up, and a JIT stack large enough for deep backtracking. One set per thread.
class ThreadMatchContext {
public:
    ThreadMatchContext() {
        context_ = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(context_, std::numeric_limits<std::uint32_t>::max());
        pcre2_set_depth_limit(context_, std::numeric_limits<std::uint32_t>::max());
        pcre2_set_heap_limit(context_, 2u * 1024u * 1024u);  // KiB: 2 GiB
        // A JIT stack that starts at 64 KiB and may grow to 256 MiB. If it cannot be created, JIT
        // matches use the library's default stack.
        stack_ = pcre2_jit_stack_create(64 * 1024, 256 * 1024 * 1024, nullptr);
        if (stack_) pcre2_jit_stack_assign(context_, nullptr, stack_);
    }
    ~ThreadMatchContext() {
        pcre2_match_context_free(context_);
        if (stack_) pcre2_jit_stack_free(stack_);
    }
    ThreadMatchContext(const ThreadMatchContext&) = delete;
    ThreadMatchContext& operator=(const ThreadMatchContext&) = delete;

    pcre2_match_context* get() const { return context_; }

private:
    pcre2_match_context* context_ = nullptr;
    pcre2_jit_stack* stack_ = nullptr;
};

pcre2_match_context* thread_match_context() {
    // thread_local gives each thread its own context and JIT stack, created on first use and freed
    // when the thread ends, so threads never share a JIT stack.
    thread_local ThreadMatchContext context;
    return context.get();
}

struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

std::size_t count_code_points(std::string_view s, std::size_t end) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < end && i < s.size(); ++i) {
        // Counts each byte among the first `end` that is not a continuation byte (10xxxxxx); "é"
        // is C3 A9 and counts once.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

struct Regex::Compiled {
    std::string pattern;
    pcre2_code* code = nullptr;
    int capture_count = 0;
    ~Compiled() { pcre2_code_free(code); }
};

std::string_view Match::group(int g) const {
    const auto& span = spans_.at(static_cast<std::size_t>(g));
    if (span.first == npos) return {};
    return subject_.substr(span.first, span.second - span.first);
}

std::pair<std::size_t, std::size_t> Match::cp_span(int g) const {
    const auto& span = spans_.at(static_cast<std::size_t>(g));
    if (span.first == npos) return {npos, npos};
    const std::size_t start = count_code_points(subject_, span.first);
    // The start is counted from the subject's start and the length within the group only. For
    // "aéb", the group "b" spans bytes 3 to 4 and code points 2 to 3.
    return {start, start + count_code_points(subject_.substr(span.first), span.second - span.first)};
}

Regex::Regex(std::string_view pattern, unsigned flags) {
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP;
    // PCRE2_ALT_CIRCUMFLEX also lets ^ match after a final line break, which plain multiline mode
    // does not.
    if (flags & kMultiline) options |= PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX;
    if (flags & kDotAll) options |= PCRE2_DOTALL;
    if (flags & kIgnoreCase) options |= PCRE2_CASELESS;

    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     options, &error, &offset, nullptr);
    if (!code) {
        throw RegexError(error_text(error) + " at position " + std::to_string(offset));
    }
    // Without JIT the interpreter still works; JIT failure is not an error.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern = std::string(pattern);
    compiled->code = code;
    std::uint32_t count = 0;
    // run sizes every Match from this count.
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &count);
    compiled->capture_count = static_cast<int>(count);
    compiled_ = std::move(compiled);
}

const std::string& Regex::pattern() const { return compiled_->pattern; }

int Regex::groups() const { return compiled_->capture_count; }

int Regex::group_index(std::string_view name) const {
    const std::string n(name);
    const int index = pcre2_substring_number_from_name(compiled_->code,
                                                       reinterpret_cast<PCRE2_SPTR>(n.c_str()));
    // A missing name gives a negative error code, which is reported as -1.
    return index > 0 ? index : -1;
}

std::optional<Match> Regex::run(std::string_view subject, std::size_t pos,
                                std::uint32_t options, void* match_data) const {
    MatchData owned;
    auto* data = static_cast<pcre2_match_data*>(match_data);
    if (!data) {
        // Freed when run returns; the Match holds copied offsets, not this data.
        owned.reset(pcre2_match_data_create_from_pattern(compiled_->code, nullptr));
        data = owned.get();
    }
    const int rc = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()),
                               subject.size(), pos, options, data, thread_match_context());
    if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
    // Any other negative code, such as a reached resource limit or invalid UTF-8, throws.
    if (rc < 0) throw RegexError(error_text(rc));

    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    const int slots = groups() + 1;
    Match m;
    m.subject_ = subject;
    m.spans_.reserve(static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        const PCRE2_SIZE a = ovector[2 * i];
        const PCRE2_SIZE b = ovector[2 * i + 1];
        // rc is one more than the highest group that was set, so groups at or past it, and unset
        // groups below it, get npos.
        if (i >= rc || a == PCRE2_UNSET) {
            m.spans_.emplace_back(Match::npos, Match::npos);
        } else {
            m.spans_.emplace_back(a, b);
        }
    }
    return m;
}

void Regex::finditer(std::string_view subject,
                     const std::function<bool(const Match&)>& on_match) const {
    // The subject's UTF-8 is checked on the first call only; later calls skip the check, which
    // would otherwise cost a pass over the whole subject per match.
    // After an empty match the next one may start at the same place but must not be empty
    // there (Python's rule); an unanchored search with NOTEMPTY_ATSTART gives exactly that.
    MatchData data(pcre2_match_data_create_from_pattern(compiled_->code, nullptr));
    std::uint32_t checked = 0;
    std::size_t pos = 0;
    bool after_empty = false;
    // The <= lets an empty match at the very end be found, as Python does.
    while (pos <= subject.size()) {
        const std::uint32_t options = checked | (after_empty ? PCRE2_NOTEMPTY_ATSTART : 0u);
        auto m = run(subject, pos, options, data.get());
        checked = PCRE2_NO_UTF_CHECK;
        if (!m || !on_match(*m)) return;
        // Example with "a*" on "ba": an empty match at 0, then no empty match allowed at 0, so "a"
        // at 1 to 2, then an empty match at 2, then nothing. That gives three matches, as Python
        // does.
        after_empty = m->end() == m->start();
        pos = m->end();
    }
}

std::optional<Match> Regex::search(std::string_view subject, std::size_t pos) const {
    // A start past the end is no match rather than a PCRE2 error.
    if (pos > subject.size()) return std::nullopt;
    return run(subject, pos, 0, nullptr);
}

std::optional<Match> Regex::match(std::string_view subject) const {
    // PCRE2_ANCHORED allows a match to start at offset 0 only.
    return run(subject, 0, PCRE2_ANCHORED, nullptr);
}

std::optional<Match> Regex::fullmatch(std::string_view subject) const {
    // PCRE2_ENDANCHORED also requires the match to end at the subject's end.
    return run(subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED, nullptr);
}

}  // namespace vantorell::regex
