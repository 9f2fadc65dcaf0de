# cmake -DSOURCE=<delivered database> -DTARGET=<clinic's database> -P copy_if_absent.cmake
# Makes the clinic's database from the delivered one when there is none. An existing TARGET,
# whatever it holds, is left as it is.
if(NOT SOURCE OR NOT TARGET)
  message(FATAL_ERROR "copy_if_absent: SOURCE and TARGET are required")
endif()
if(EXISTS "${TARGET}" OR IS_SYMLINK "${TARGET}")
  return()
endif()
if(NOT EXISTS "${SOURCE}")
  message(FATAL_ERROR "copy_if_absent: ${SOURCE} does not exist")
endif()
get_filename_component(dir "${TARGET}" DIRECTORY)
get_filename_component(name "${TARGET}" NAME)
# Copied under a temporary name and renamed, so that an interrupted copy never leaves a
# half-written database under the clinic's name.
file(REMOVE "${dir}/${name}.part")
file(COPY_FILE "${SOURCE}" "${dir}/${name}.part")
file(RENAME "${dir}/${name}.part" "${TARGET}" NO_REPLACE RESULT result)
if(result)
  file(REMOVE "${dir}/${name}.part")
  if(NOT EXISTS "${TARGET}")
    message(FATAL_ERROR "copy_if_absent: ${TARGET}: ${result}")
  endif()
else()
  # A rename that must not replace may be done as a link: drop the temporary name.
  file(REMOVE "${dir}/${name}.part")
  message(STATUS "Made ${TARGET} from ${SOURCE}")
endif()
