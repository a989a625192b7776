# Tests of the key generator, the export formats, the project locale file and the per-file and
# group exports.
find_package(yaml-cpp REQUIRED)

target_sources(core_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/export_write_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_golden_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_tools_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_generator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_locale_test.cpp
)
target_include_directories(core_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(core_tests PRIVATE yaml-cpp)
