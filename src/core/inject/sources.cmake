# The direct-text injector: smart and safe runs over a project's files, validation, backups.
target_sources(vantorell_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/backup_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_set.cpp
  ${CMAKE_CURRENT_LIST_DIR}/injection_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/injection_result.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_escape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simple_injection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smart_injector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/source_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translation_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translation_validation.cpp
)
