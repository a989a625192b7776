# Tests of the direct-text injector.
target_sources(core_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/inject_backups_and_paths_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inject_literal_escape_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inject_safety_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inject_validation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smart_injector_fixture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smart_injector_result_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smart_injector_safe_run_test.cpp
)
