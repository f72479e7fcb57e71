# The layers below the windows include nothing above them and no Qt, so
# that the calculations build and run without the toolkit:
#   core      -> the standard library only
#   sections  -> core
#   plates    -> core
#   bill      -> core, sections, plates
#
#   cmake -DSOURCE_DIR=<the src folder> -P layers.cmake

cmake_minimum_required(VERSION 3.21)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: ${SOURCE_DIR}")
endif()

set(allowed_core core)
set(allowed_sections core sections)
set(allowed_plates core plates)
set(allowed_bill core sections plates bill)

get_filename_component(root "${SOURCE_DIR}" REALPATH)
set(violations 0)

foreach(layer core sections plates bill)
  file(GLOB_RECURSE files "${root}/${layer}/*.h" "${root}/${layer}/*.cpp")
  if(NOT files)
    message(SEND_ERROR "no sources in ${layer}")
    math(EXPR violations "${violations} + 1")
  endif()
  foreach(file IN LISTS files)
    file(RELATIVE_PATH shown "${root}" "${file}")
    get_filename_component(folder "${file}" DIRECTORY)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1;\\2" parts "${line}")
      list(GET parts 0 bracket)
      list(GET parts 1 header)
      set(problem "")
      if(header MATCHES "^[Qq]")
        set(problem "Qt")
      elseif(bracket STREQUAL "\"")
        # A header beside the file, or one under src/.
        if(EXISTS "${folder}/${header}")
          get_filename_component(resolved "${folder}/${header}" REALPATH)
        else()
          get_filename_component(resolved "${root}/${header}" REALPATH)
        endif()
        file(RELATIVE_PATH inside "${root}" "${resolved}")
        string(REGEX MATCH "^[^/]*" target "${inside}")
        if(NOT EXISTS "${resolved}" OR inside MATCHES "^\\.\\./" OR NOT inside MATCHES "/")
          set(problem "a header of no layer")
        elseif(NOT target IN_LIST allowed_${layer})
          set(problem "the ${target} layer")
        endif()
      elseif(header MATCHES "/")
        # <ui/controls.h> through an include path; <sys/types.h> is the system's.
        string(REGEX MATCH "^[^/]*" target "${header}")
        if(IS_DIRECTORY "${root}/${target}" AND NOT target IN_LIST allowed_${layer})
          set(problem "the ${target} layer")
        endif()
      endif()
      if(problem)
        message(SEND_ERROR "${shown} includes ${problem}: ${line}")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layers")
endif()
