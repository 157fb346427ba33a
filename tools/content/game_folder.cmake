# Brings the stand-in game folder up to date; the build's content target runs it at
# every build:
#   cmake -DGENERATOR=make_content -DGAME_DIR=DIR -DSTAMP=FILE -P game_folder.cmake
# The folder is written again when the stamp of the last writing is missing or older
# than the generator, or when a file that the folder's manifest.txt names is missing
# (a folder deleted in part, or whole).
foreach(needed GENERATOR GAME_DIR STAMP)
  if(NOT DEFINED ${needed})
    message(FATAL_ERROR "game_folder.cmake needs -D${needed}=...")
  endif()
endforeach()

set(why "")
if(NOT EXISTS "${STAMP}")
  set(why "not written yet")
elseif("${GENERATOR}" IS_NEWER_THAN "${STAMP}")
  set(why "the generator changed")
elseif(NOT EXISTS "${GAME_DIR}/manifest.txt")
  set(why "manifest.txt is missing")
else()
  file(STRINGS "${GAME_DIR}/manifest.txt" lines REGEX "^[^#]" ENCODING UTF-8)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\t.*" "" file "${line}")
    if(NOT EXISTS "${GAME_DIR}/${file}")
      set(why "${file} is missing")
      break()
    endif()
  endforeach()
endif()
if(why STREQUAL "")
  return()
endif()

message(STATUS "Writing the stand-in game folder ${GAME_DIR} (${why})")
file(REMOVE "${STAMP}")
execute_process(COMMAND "${GENERATOR}" "${GAME_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_content could not write ${GAME_DIR}")
endif()
file(TOUCH "${STAMP}")
