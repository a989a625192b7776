# The key generator, the export formats and their registry, the project locale file and the
# per-file and group exports.
target_sources(vantorell_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../i18n/key_generator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/android_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arb_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csv_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_pairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/full_json_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ini_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ios_strings_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/per_file_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/po_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pot_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_locale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_report_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translations_json_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xliff_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xml_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/yaml_format.cpp
)
find_package(LibXml2 REQUIRED)
target_link_libraries(vantorell_core PUBLIC LibXml2::LibXml2)
