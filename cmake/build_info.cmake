# Writes the header that tells which build a program is: its version, the commit it was built
# from and the dates. Run at every build (cmake -P), it rewrites the header only when its text
# changes, so a build of the same commit on the same day compiles nothing again.
# In: SOURCE_DIR, OUTPUT, VERSION. SOURCE_DATE_EPOCH, when set, gives the build's date.
set(commit "unknown")
set(commit_date "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE head_failed ERROR_QUIET)
  if(NOT head_failed AND head)
    set(commit ${head})
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} log -1 --format=%cs HEAD
                    OUTPUT_VARIABLE commit_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # Changes not committed make another program than the commit's.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} diff --quiet HEAD --
                    RESULT_VARIABLE dirty ERROR_QUIET)
    if(dirty)
      string(APPEND commit "-modified")
    endif()
  endif()
endif()
string(TIMESTAMP build_date "%Y-%m-%d" UTC)
set(text "#pragma once
// Made by cmake/build_info.cmake at build time.
#define QUORVANE_BUILD_VERSION \"${VERSION}\"
#define QUORVANE_BUILD_COMMIT \"${commit}\"
#define QUORVANE_BUILD_COMMIT_DATE \"${commit_date}\"
#define QUORVANE_BUILD_DATE \"${build_date}\"
")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} before)
endif()
if(NOT before STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
