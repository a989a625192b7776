/*
 * Builds the help text from a list of sections, each a list of lines. Every line gets an
 * eight-space indent and a newline, and sections are separated by one blank line. The text opens
 * with a newline and ends with a bare indent.
 */
#include "core/shell/guide_text.h"

#include <initializer_list>
#include <string_view>

namespace vantorell::shell {

std::string guide_text() {
    using Section = std::initializer_list<std::string_view>;
    // Each inner list is one section, and its first line is the heading.
    const std::initializer_list<Section> sections = {
        {"🔍 Deza Rariziv Azuravu Guide"},
        {"📁 **Project Selection:**", "• Click 'Select Folder'", "• Choose your project directory"},
        {"🎯 **Scan Settings:**", "• Select desired programming languages"},
        {"🚀 **Start Scanning:**", "• Click 'Start Project Scan'", "• Wait for scan to complete"},
        {"🌐 **Automatic Translation:**", "1. Go to Results tab", "2. Select target language",
         "3. Click 'Auto Translate'"},
        {"✏️ **Manual Translation:**", "• Click on 'Translation' column", "• Enter translated text",
         "• Press Enter to save or Escape to cancel"},
        {"🔍 **Filter & Search:**", "• Use filters to narrow results",
         "• Use search to find specific strings"},
        {"⚙️ **Advanced Settings:**", "• Exceptions: Strings that won't be translated",
         "• Translation Rules: Automatic protection rules",
         "• Scan Settings: Ignored files and directories", "• UI Settings: Application appearance"},
        {"💾 **Backup Management:**", "• Create backup", "• Restore from backup",
         "• Backup history management"},
        {"📤 **Export Results:**", "• Full JSON", "• Translations JSON", "• CSV", "• i18n Injection",
         "• Generate i18n Keys", "• Plain Text", "• File Injection", "• Inject to Individual Files"},
    };
    const std::string indent(8, ' ');
    std::string out = "\n";
    bool first = true;
    for (const Section& section : sections) {
        // Two one-line sections A and B give "\n", the indent, "A\n", "\n", the indent, "B\n",
        // then the closing indent.
        if (!first) out += "\n";
        first = false;
        for (std::string_view line : section) {
            out += indent;
            out += line;
            out += "\n";
        }
    }
    // The text ends with the indent and no newline after it.
    out += indent;
    return out;
}

}  // namespace vantorell::shell
