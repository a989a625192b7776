// Stores 100,000 translations, saves them, reloads the file and looks every text up, printing
// how long each step takes. The reload and the lookups should each stay well under a second.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/log/console.h"
#include "core/translate/translation_cache.h"

namespace {

using Clock = std::chrono::steady_clock;
// The entry count is also the expected number of hits, so main returns 1 unless every lookup finds
// its translation.
constexpr int kEntries = 100000;

// Elapsed seconds as a double, measured on the steady clock so that a change of the wall clock
// cannot skew a figure.
double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The text is deterministic per index, so the lookup loop rebuilds exactly the stored texts
// without keeping them; for example, 7 gives "Source text number 7 of the bench".
std::string source_text(int i) {
    return "Source text number " + std::to_string(i) + " of the bench";
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    using vantorell::translate::TranslationCache;

    // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's own writable buffer.
    // The fresh folder means the reload reads only what this run saved.
    std::string tmpl = (fs::temp_directory_path() / "cache-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = fs::path(tmpl) / ".translation_cache";
    vantorell::log::set_console_sink([](std::string_view) {});  // 100,000 lines are no figure

    auto start = Clock::now();
    {
        // This scope ends the first cache before the reload, so no other instance holds the folder
        // when the second one opens it.
        TranslationCache cache(folder);
        for (int i = 0; i < kEntries; ++i) {
            cache.save_translation(source_text(i), "ترجمه شماره " + std::to_string(i), "fa");
        }
        // The store figure is taken before the wait, so it covers only the save_translation calls;
        // the background saves and the final flush fall into the "final save" figure.
        const double stored = seconds_since(start);
        start = Clock::now();
        cache.wait_for_background_saves(std::chrono::minutes(5));
        cache.flush(true);
        std::printf("store %d entries: %.3f s\n", kEntries, stored);
        std::printf("final save:       %.3f s (%.1f MB)\n", seconds_since(start),
                    static_cast<double>(fs::file_size(cache.cache_file())) / 1e6);
    }

    start = Clock::now();
    TranslationCache reloaded(folder);
    std::printf("reload:           %.3f s\n", seconds_since(start));

    start = Clock::now();
    int hits = 0;
    for (int i = 0; i < kEntries; ++i) {
        hits += reloaded.get_translation(source_text(i), "fa").has_value() ? 1 : 0;
    }
    std::printf("%d lookups:    %.3f s (%d hits)\n", kEntries, seconds_since(start), hits);

    // The silencing sink is replaced before cleanup; passing ec makes remove_all report a failure
    // through ec instead of throwing.
    vantorell::log::set_console_sink({});
    std::error_code ec;
    fs::remove_all(tmpl, ec);
    return hits == kEntries ? 0 : 1;
}
