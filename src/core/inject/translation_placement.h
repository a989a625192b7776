#pragma once
// Where each record's translation goes in one file, for the smart run. A record is tried at its
// offsets, then at its own line, then by its context, then at the first free occurrence of its
// text in the file; the translation is fitted to the literal it lands in.

#include <cstddef>
#include <vector>

#include "core/inject/edit_set.h"
#include "core/inject/injection_record.h"
#include "core/inject/injection_result.h"
#include "core/inject/source_file.h"

namespace vantorell::inject {

struct PlacementResult {
    std::size_t changes = 0;
    std::vector<RecordRef> failed_translations;
    std::vector<ChangeLogEntry> changes_log;
    std::vector<Edit> edits;  // sorted, for SourceFile::render
};

// `records`: the file's records that have a translation, in the order given; they are taken by
// descending `start` (absent counts as 0), ties keeping their order.
PlacementResult place_translations(const SourceFile& file, std::vector<InjectionRecord> records);

}  // namespace vantorell::inject
