#pragma once
// Regular expressions with Python's matching semantics on PCRE2: always UTF and Unicode
// properties, Python-style finditer after empty matches, match anchored at the start, fullmatch
// anchored at both ends. A compiled pattern is shared read-only between threads; each call uses
// match data of its own thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantorell::regex {

enum Flag : unsigned {
    kNone = 0,
    kMultiline = 1u << 0,  // ^ and $ at line breaks (also after a final line break, like Python)
    kDotAll = 1u << 1,     // . matches a line break
    kIgnoreCase = 1u << 2,
};

// A pattern that does not compile, or a match that fails at run time (a resource limit or
// invalid UTF-8 in the subject).
class RegexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Match {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Whether group `g` took part in the match.
    bool matched(int g = 0) const { return spans_.at(static_cast<std::size_t>(g)).first != npos; }
    // The text of group `g` (empty when it did not take part).
    std::string_view group(int g = 0) const;
    // Byte offsets in the subject; npos when the group did not take part.
    std::size_t start(int g = 0) const { return spans_.at(static_cast<std::size_t>(g)).first; }
    std::size_t end(int g = 0) const { return spans_.at(static_cast<std::size_t>(g)).second; }
    // Code-point offsets in the subject (counts from the start of the subject).
    std::pair<std::size_t, std::size_t> cp_span(int g = 0) const;
    int group_count() const { return static_cast<int>(spans_.size()) - 1; }

private:
    friend class Regex;
    std::string_view subject_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

class Regex {
public:
    // Throws RegexError when the pattern does not compile.
    explicit Regex(std::string_view pattern, unsigned flags = kNone);

    const std::string& pattern() const;
    // Number of capture groups.
    int groups() const;
    // Number of a named group, -1 when there is none of that name.
    int group_index(std::string_view name) const;

    // Every non-overlapping match from left to right, like Python's finditer. `on_match`
    // returns false to stop early. Matches delivered before a run-time failure stay delivered;
    // the failure then throws RegexError.
    void finditer(std::string_view subject, const std::function<bool(const Match&)>& on_match) const;
    // The first match at or after byte offset `pos`.
    std::optional<Match> search(std::string_view subject, std::size_t pos = 0) const;
    // A match that starts at the start of the subject.
    std::optional<Match> match(std::string_view subject) const;
    // A match of the whole subject.
    std::optional<Match> fullmatch(std::string_view subject) const;

private:
    struct Compiled;
    // `match_data` is PCRE2 match data to reuse, or null for a fresh one.
    std::optional<Match> run(std::string_view subject, std::size_t pos, std::uint32_t options,
                             void* match_data) const;
    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace vantorell::regex
