# Preprocesses PROBE, a source holding one include of HEADER, with the settings of a layer's library
# (FLAGS, written by the build) and checks the outcome. EXPECT "sees" needs a clean run;
# "cannot_see" needs a failure naming HEADER as not found (g++: "HEADER: No such file or
# directory", clang: "'HEADER' file not found"), so that no other error passes for it.
cmake_minimum_required(VERSION 3.25)
include(${FLAGS})
if(HEADER MATCHES "/")
  file(WRITE ${PROBE} "#include \"${HEADER}\"\n")
else()
  file(WRITE ${PROBE} "#include <${HEADER}>\n")
endif()

# As on the library's command line: its views with -I, outside libraries' folders as system
# folders, the compiler's own folders left out (named, they would break the standard library's
# #include_next).
set(args)
foreach(list IN ITEMS include_dirs definitions options)
  list(REMOVE_ITEM ${list} "")
endforeach()
list(REMOVE_DUPLICATES include_dirs)
foreach(dir IN LISTS include_dirs)
  if(dir IN_LIST implicit_dirs)
    continue()
  endif()
  string(FIND "${dir}" "${view_root}/" at)
  if(at EQUAL 0)
    list(APPEND args -I${dir})
  else()
    list(APPEND args -isystem ${dir})
  endif()
endforeach()
foreach(definition IN LISTS definitions)
  list(APPEND args -D${definition})
endforeach()

# Preprocessing finds every header the include reaches, which is all that is in question.
execute_process(COMMAND ${compiler} ${args} ${options} ${standard} -E -o /dev/null ${PROBE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

string(REPLACE "." "\\." pattern "${HEADER}")
if(EXPECT STREQUAL "sees")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "#include of ${HEADER} should compile:\n${output}")
  endif()
elseif(NOT output MATCHES "${pattern}'?(: No such file or directory| file not found)")
  message(FATAL_ERROR "#include of ${HEADER} should fail as not found (status ${result}):\n${output}")
endif()
