# suite_database(NAME <target> OUTPUT <file.mdb> SOURCES <script.sql>...)
#   Builds a database file at build time with mkdb from Jet SQL scripts kept
#   in the repository (statements end with ";", lines starting with "--" are
#   comments, text is UTF-8). The scripts run in order in one transaction; the
#   file is written under a temporary name and renamed when complete.
function(suite_database)
  cmake_parse_arguments(ARG "" "NAME;OUTPUT" "SOURCES" ${ARGN})
  if(NOT ARG_NAME OR NOT ARG_OUTPUT OR NOT ARG_SOURCES)
    message(FATAL_ERROR "suite_database needs NAME, OUTPUT and SOURCES")
  endif()
  get_filename_component(_dir ${ARG_OUTPUT} DIRECTORY)
  get_filename_component(_name ${ARG_OUTPUT} NAME)
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND $<TARGET_FILE:mkdb> ${ARG_OUTPUT} ${ARG_SOURCES}
    DEPENDS mkdb ${ARG_SOURCES}
    COMMENT "Building database ${_name}"
    VERBATIM)
  add_custom_target(${ARG_NAME} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
