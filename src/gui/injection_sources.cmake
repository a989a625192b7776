# The direct-text injection run, its windows and its reports.
target_sources(vantorell_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/injection/injection_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/injection/injection_method_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/injection/injection_progress_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/injection/injection_results_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/injection/injection_file_cards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/injection/injection_reports.cpp
)
target_sources(vantorell_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../core/inject/reports/injection_reports.cpp
)
