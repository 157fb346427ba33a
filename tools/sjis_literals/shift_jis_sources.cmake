# The game's texts are Shift-JIS bytes at run time, its sources UTF-8. g++ converts the
# literals itself (-fexec-charset=CP932). Clang cannot: it compiles copies of the
# sources in which sjis_literals has written each plain literal's non-ASCII text as
# Shift-JIS byte escapes (the same bytes g++ gives).
#
# mirte_source_root(VAR FOLDER): the folder to compile FOLDER (a folder of the source
#   tree) from: FOLDER itself under g++, its copy under clang. Under clang its headers
#   are copied by the target shift_jis_headers_<name>, on which the users depend.
# mirte_compiled_sources(VAR FILES...): the files to compile for FILES.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-finput-charset=UTF-8 -fexec-charset=CP932)
  set(MIRTE_SHIFT_JIS_COPIES OFF)
else()
  set(MIRTE_SHIFT_JIS_COPIES ON)
  set(MIRTE_SHIFT_JIS_TREE ${CMAKE_BINARY_DIR}/shift_jis)
  add_executable(sjis_literals ${CMAKE_SOURCE_DIR}/tools/sjis_literals/sjis_literals.cpp)
endif()

function(mirte_compiled_sources var)
  if(NOT MIRTE_SHIFT_JIS_COPIES)
    set(${var} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(copies)
  foreach(file ${ARGN})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
    set(copy ${MIRTE_SHIFT_JIS_TREE}/${relative})
    get_filename_component(folder ${copy} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${copy}
      COMMAND sjis_literals ${file} ${copy}
      DEPENDS ${file} sjis_literals
      COMMENT "Shift-JIS literals of ${relative}" VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  set(${var} ${copies} PARENT_SCOPE)
endfunction()

function(mirte_source_root var folder)
  if(NOT MIRTE_SHIFT_JIS_COPIES)
    set(${var} ${folder} PARENT_SCOPE)
    return()
  endif()
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${folder})
  string(MAKE_C_IDENTIFIER "${relative}" name)
  if(NOT TARGET shift_jis_headers_${name})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*.h)
    mirte_compiled_sources(copies ${headers})
    add_custom_target(shift_jis_headers_${name} DEPENDS ${copies})
  endif()
  set(${var} ${MIRTE_SHIFT_JIS_TREE}/${relative} PARENT_SCOPE)
endfunction()

# Makes TARGET wait for the header copies of FOLDER.
function(mirte_uses_headers target folder)
  if(MIRTE_SHIFT_JIS_COPIES)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${relative}" name)
    add_dependencies(${target} shift_jis_headers_${name})
  endif()
endfunction()
