/*
 * Reads and writes the translation cache file, keeping its translations map in an EntryTable
 * instead of a JSON tree. EntryTable pairs a vector of slots kept in insertion order with a hash
 * index from key to slot, marks erased slots dead, and compacts once most slots are dead.
 * parse_cache_document checks that the text is UTF-8, then feeds it to a SAX builder. The builder
 * routes each child of the top-level translations object into the table and everything else into
 * an ordinary JSON tree. serialize_cache_document writes the tree with two-space indentation,
 * splicing the table's entries in where the translations key stands.
 */
#include "core/translate/cache_document.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/text/utf8.h"
#include "core/translate/json_fast_scan.h"

namespace vantorell::translate {

const io::Json* EntryTable::find(const std::string& key) const {
    const auto it = index_.find(key);
    // The index holds only live keys, so an erased key is never found even though its slot stays
    // until compaction.
    return it == index_.end() ? nullptr : &slots_[it->second].entry;
}

io::Json* EntryTable::find(const std::string& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second].entry;
}

io::Json& EntryTable::put(const std::string& key, io::Json entry) {
    const auto it = index_.find(key);
    if (it != index_.end()) {
        // Replacing an existing key reuses its slot, so the entry keeps its place in the order.
        slots_[it->second].entry = std::move(entry);
        return slots_[it->second].entry;
    }
    index_.emplace(key, slots_.size());
    slots_.push_back(Slot{key, std::move(entry), true});
    // The returned reference points into the slot vector, so a later put that grows the vector, or
    // a compaction, moves the entry.
    return slots_.back().entry;
}

void EntryTable::reserve(std::size_t count) {
    slots_.reserve(count);
    index_.reserve(count);
}

bool EntryTable::erase(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return false;
    Slot& slot = slots_[it->second];
    slot.alive = false;
    // Nulling the dead slot's entry releases its contents at once instead of at compaction.
    slot.entry = nullptr;
    index_.erase(it);
    // Compaction needs more than 64 slots with fewer than half of them live: with 100 slots, the
    // 51st erase leaves 49 live and triggers it.
    if (slots_.size() > 64 && index_.size() < slots_.size() / 2) compact();
    return true;
}

void EntryTable::clear() {
    slots_.clear();
    index_.clear();
}

void EntryTable::compact() {
    std::vector<Slot> kept;
    kept.reserve(index_.size());
    // Live slots move across in their existing order, so compaction does not change iteration
    // order.
    for (auto& slot : slots_) {
        if (slot.alive) kept.push_back(std::move(slot));
    }
    slots_ = std::move(kept);
    // Positions shift once dead slots are dropped, so every live key's index is rewritten.
    for (std::size_t i = 0; i < slots_.size(); ++i) index_[slots_[i].key] = i;
}

void CacheDocument::ensure_translations() {
    // Creates an empty translations object in the top object when has_translations reports none.
    if (!has_translations()) top[kTranslationsKey] = io::Json::object();
}

namespace {

// Builds the document straight from the parser's events: the entries go into the table
// (each object reserved for its usual eight fields), never into a tree object whose keys
// would be searched linearly.
class CacheDocumentBuilder final : public nlohmann::json_sax<io::Json> {
public:
    explicit CacheDocumentBuilder(CacheDocument& doc) : doc_(doc) {}

    bool null() override { return place(nullptr); }
    bool boolean(bool value) override { return place(value); }
    bool number_integer(number_integer_t value) override { return place(value); }
    bool number_unsigned(number_unsigned_t value) override { return place(value); }
    bool number_float(number_float_t value, const string_t&) override { return place(value); }
    // Every scalar event goes through place, which stores the value under the current key or
    // appends it to the open array.
    bool string(string_t& value) override { return place(std::move(value)); }
    bool binary(binary_t& value) override { return place(io::Json::binary(std::move(value))); }

    bool start_object(std::size_t) override {
        // The translations object is recognised only when it sits directly in a top-level object,
        // by the key just read.
        const bool opens_table =
            stack_.size() == 1 && stack_[0]->is_object() && key_ == kTranslationsKey;
        // An object opened while the translations object is on top of the stack is one entry.
        const bool opens_entry = translations_ != nullptr && stack_.back() == translations_;
        // The object is placed before translations_ is set, so the translations object itself
        // lands in the top-level tree and only its children are routed to the table.
        io::Json* object = place_container(io::Json::object());
        if (opens_table) {
            translations_ = object;
            doc_.translations.clear();  // a repeated key: the last one wins
        } else if (opens_entry) {
            object->get_ref<io::Json::object_t&>().reserve(8);
        }
        stack_.push_back(object);
        return true;
    }
    bool key(string_t& value) override {
        key_ = std::move(value);
        return true;
    }
    bool end_object() override {
        // Closing the translations object stops the routing, so later objects are not taken for
        // entries.
        if (stack_.back() == translations_) translations_ = nullptr;
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        stack_.push_back(place_container(io::Json::array()));
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // Rethrows nlohmann's own parse_error and out_of_range types unchanged; any other kind
        // becomes runtime_error.
        if (const auto* e = dynamic_cast<const io::Json::parse_error*>(&error)) throw *e;
        if (const auto* e = dynamic_cast<const io::Json::out_of_range*>(&error)) throw *e;
        throw std::runtime_error(error.what());
    }

    io::Json& root() { return root_; }
    bool translations_was_scalar() const { return translations_scalar_; }

private:
    template <typename Value>
    bool place(Value&& value) {
        place_container(io::Json(std::forward<Value>(value)));
        return true;
    }

    // Puts a value where the parser is and returns where it now lives.
    io::Json* place_container(io::Json value) {
        // With an empty stack the value becomes the document root; a caller opening a container
        // then pushes the returned pointer.
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        // Pointers on the stack stay valid because a container gains a sibling only after it has
        // been closed and popped.
        io::Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // Inside the translations object every value, object or not, goes into the table under the
        // current key, and its address there is returned.
        if (&parent == translations_) return &doc_.translations.put(key_, std::move(value));
        // The flag stays set even if a repeated key later replaces the value with an object, so
        // parse_cache_document still rejects the file.
        if (stack_.size() == 1 && key_ == kTranslationsKey && !value.is_object()) {
            translations_scalar_ = true;
        }
        auto& object = parent.get_ref<io::Json::object_t&>();
        const auto [it, inserted] = object.emplace(key_, io::Json());
        it->second = std::move(value);  // a repeated key keeps its place and takes the last value
        return &it->second;
    }

    CacheDocument& doc_;
    io::Json root_;
    // Open containers from the root inward; the back is where the next value goes.
    std::vector<io::Json*> stack_;
    // The last key read; it is used only when the container on top is an object.
    std::string key_;
    io::Json* translations_ = nullptr;  // the open `translations` object
    bool translations_scalar_ = false;
};

}  // namespace

CacheDocument parse_cache_document(std::string_view text) {
    // A file that is not UTF-8 is unusable whatever its JSON.
    if (!text::is_valid_utf8(text)) throw UnusableCacheDocument("the file is not valid UTF-8");
    CacheDocument doc;
    // Sizes the table up front at one entry per 256 bytes of text.
    doc.translations.reserve(text.size() / 256);
    auto builder = std::make_unique<CacheDocumentBuilder>(doc);
    // fast_json_sax is tried first. When it returns false, its partial document and builder are
    // discarded, and nlohmann's parser reads the text again from scratch.
    if (!fast_json_sax(text, *builder)) {
        doc = CacheDocument{};
        builder = std::make_unique<CacheDocumentBuilder>(doc);
        // Malformed JSON throws from parse_error above, so it reaches the caller as nlohmann's
        // exception, not as UnusableCacheDocument.
        io::Json::sax_parse(text.begin(), text.end(), builder.get());
    }
    io::Json& top = builder->root();
    if (!top.is_object()) throw UnusableCacheDocument("the top level is not a JSON object");
    if (top.contains(kTranslationsKey)) {
        // A scalar ever seen at this key, or a last value that is not an object, makes the file
        // unusable.
        if (builder->translations_was_scalar() || !top[kTranslationsKey].is_object()) {
            throw UnusableCacheDocument("\"translations\" is not a JSON object");
        }
    } else {
        doc.translations.clear();
    }
    if (top.contains("stats") && !top["stats"].is_object()) {
        throw UnusableCacheDocument("\"stats\" is not a JSON object");
    }
    // The tree keeps an empty object at the translations key, while the entries themselves stay in
    // doc.translations.
    doc.top = std::move(top);
    return doc;
}

namespace {

// Appends a value dumped with indent 2 as it would stand `extra` columns further in.
void append_indented(std::string& out, const io::Json& value, std::size_t extra) {
    // Dumps the value and then re-indents it: each newline gets `extra` spaces after it, so nested
    // lines line up under the parent key.
    const std::string text = io::dump_json(value, 2);
    const std::string pad(extra, ' ');
    for (const char c : text) {
        out.push_back(c);
        if (c == '\n') out += pad;  // JSON text has no raw newline inside strings
    }
}

void append_translations(std::string& out, const EntryTable& table) {
    // An empty table is written inline as "{}", as a dump writes an empty object.
    if (table.size() == 0) {
        out += "{}";
        return;
    }
    out += "{\n";
    bool first = true;
    table.for_each([&](const std::string& key, const io::Json& entry) {
        if (!first) out += ",\n";
        first = false;
        // Entries sit at four spaces, one level deeper than the top-level keys at two.
        out += "    ";
        // Dumping the key as a JSON string adds its quotes and escapes.
        out += io::dump_json(io::Json(key), 2);
        out += ": ";
        append_indented(out, entry, 4);
    });
    // The closing brace is indented two spaces to line up with the translations key.
    out += "\n  }";
}

}  // namespace

std::string serialize_cache_document(const CacheDocument& doc) {
    // An empty top object is written as "{}" rather than as braces on separate lines.
    if (doc.top.empty()) return "{}";
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : doc.top.items()) {
        if (!first) out += ",\n";
        first = false;
        out += "  ";
        out += io::dump_json(io::Json(key), 2);
        out += ": ";
        // The tree holds no entries at this key, so the table is written here instead, keeping the
        // key's position among the other top-level keys.
        if (key == kTranslationsKey) {
            append_translations(out, doc.translations);
        } else {
            append_indented(out, value, 2);
        }
    }
    out += "\n}";
    return out;
}

}  // namespace vantorell::translate
