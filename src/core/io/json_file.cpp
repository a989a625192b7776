/*
 * Sends every JSON text through one dump call, which does no ASCII escaping and replaces invalid
 * UTF-8. Every file goes through the atomic reader and writer.
 */
#include "core/io/json_file.h"

namespace vantorell::io {

std::string dump_json(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

WriteResult write_json_file(const std::filesystem::path& path, const Json& value, int indent,
                            bool trailing_newline) {
    std::string text = dump_json(value, indent);
    if (trailing_newline) text.push_back('\n');
    return write_file_atomic(path, text);
}

Json read_json_file(const std::filesystem::path& path) { return Json::parse(read_file(path)); }

}  // namespace vantorell::io
