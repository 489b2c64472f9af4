# Writes the build label file beside the program: the project version and the source
# revision. Run at every build; the file is only touched when its text changes. Never writes
# into the source tree.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short HEAD
                OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0 OR revision STREQUAL "")
    set(revision "local")
endif()
set(text "{\"version\": \"${VERSION}\", \"revision\": \"${revision}\"}\n")
set(path "${OUTPUT_DIR}/assets/build-info.json")
if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
        return()
    endif()
endif()
file(WRITE "${path}" "${text}")
