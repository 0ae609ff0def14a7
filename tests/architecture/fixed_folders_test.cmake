# Reads every test, script, benchmark and fuzz target and fails on a fixed
# folder of the machine where files are kept (a temporary, home or mount
# folder named outright): they use their own temporary folder (mktemp, the
# temporary directory, the build tree) and the checkout, so that they run on
# any machine, with an empty temporary directory and an empty home.
# Run as: cmake -DSOURCE_ROOT=... -P fixed_folders_test.cmake
cmake_minimum_required(VERSION 3.25)
set(errors 0)
file(GLOB_RECURSE files LIST_DIRECTORIES false
     ${SOURCE_ROOT}/tests/* ${SOURCE_ROOT}/scripts/* ${SOURCE_ROOT}/bench/* ${SOURCE_ROOT}/fuzz/*.cpp
     ${SOURCE_ROOT}/fuzz/*.h ${SOURCE_ROOT}/fuzz/*.txt ${SOURCE_ROOT}/.ci/*)
# A folder named from the root, not as part of a longer path.
set(fixed "(^|[^A-Za-z0-9_.$}/-])/(tmp|var/tmp|dev/shm|home|root|run/user|mnt|media)(/|[\"' ]|$)")
foreach(file ${files})
  if(file MATCHES "/tests/architecture/fixed_folders_test\\.cmake$")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "${fixed}")
  foreach(line ${lines})
    message("${file}: names a fixed folder of the machine: ${line}")
    math(EXPR errors "${errors} + 1")
  endforeach()
endforeach()
if(errors GREATER 0)
  message(FATAL_ERROR "${errors} fixed folders")
endif()
