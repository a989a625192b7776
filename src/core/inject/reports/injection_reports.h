#pragma once
// The plain-text reports and message texts of a direct-text injection run, built from its
// result. Each takes the moment of building so that the texts are reproducible.

#include <cstddef>
#include <string>
#include <vector>

#include "core/inject/injection_result.h"
#include "core/inject/smart_injector.h"
#include "core/inject/translation_validation.h"
#include "core/text/time_stamp.h"

namespace vantorell::inject::reports {

using text::Clock;

// An integer percentage cut toward zero; a whole of 0 counts as 1.
std::size_t rate(std::size_t part, std::size_t whole);
// The last component of a path, as the reports show it.
std::string base_name(const std::string& path);
// The seconds as the window shows them ("0.25").
std::string seconds_text(double seconds);

std::string summary_report(const InjectionRunResult& result, Clock::time_point now);
std::string file_error_report(const FailedFile& failed, Clock::time_point now);
// The texts of "Save all reports".
std::string failed_files_report(const std::vector<FailedFile>& failed, Clock::time_point now);
std::string successful_files_report(const std::vector<std::string>& paths,
                                    const InjectionRunResult& result, Clock::time_point now);
std::string stats_report(const InjectionRunResult& result, Clock::time_point now);
// The variants the failed-files and successful-files tabs save.
std::string failed_files_tab_report(const std::vector<FailedFile>& failed, Clock::time_point now);
std::string successful_files_tab_report(const std::vector<std::string>& paths,
                                        const InjectionRunResult& result, Clock::time_point now);

// The names "Save all reports" writes, in writing order.
std::vector<std::string> all_report_names(const std::string& stamp);

// Message texts.
std::string injection_error_text(const InjectionRunResult& result);
std::string validation_problems_text(const TranslationValidationReport& report);
std::string validate_all_text(const TranslationValidationReport& report);
std::string injector_stats_text(const InjectorStats& stats);
std::string error_reasons_text(const std::vector<FailedFile>& failed);
std::string error_summary_text(const FailedFile& failed, Clock::time_point now);
std::string successful_list_text(const std::vector<std::string>& paths);
std::string error_general_info_text(const FailedFile& failed, Clock::time_point now);
std::string error_solutions_text();

struct ColoredText {
    std::string text;
    std::string color;
};
// The statistics tab's outcome line.
ColoredText outcome_line(const RunSummary& summary);

// The change count of the first detail whose full path is `path`.
const FileDetail* detail_for(const InjectionRunResult& result, const std::string& path);

}  // namespace vantorell::inject::reports
