# Fails unless the newest entry of each release history, and the readme the
# build wrote, name VERSION.

set(failures "")

# The first match of `pattern` in `file`, group 1.
function(first_version file pattern out)
    file(STRINGS ${file} lines REGEX "${pattern}")
    list(LENGTH lines count)
    if(count EQUAL 0)
        set(${out} "(none)" PARENT_SCOPE)
        return()
    endif()
    list(GET lines 0 line)
    string(REGEX MATCH "${pattern}" ignored "${line}")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

first_version(${CHANGELOG} "^vurtle-quimp \\(([^)]+)\\)" changelog)
first_version(${METAINFO} "<release version=\"([^\"]+)\"" metainfo)
first_version(${WHATSNEW} "^Version ([^ ]+) " whatsnew)
first_version(${README} " - version (.+)$" readme)

foreach(pair "changelog;${changelog}" "metainfo;${metainfo}" "whatsnew;${whatsnew}" "readme;${readme}")
    list(GET pair 0 name)
    list(GET pair 1 found)
    if(NOT found STREQUAL VERSION)
        string(APPEND failures "  ${name}: ${found}\n")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The project is version ${VERSION}, but the newest entries name:\n${failures}")
endif()
message(STATUS "changelog, metainfo, what's new and readme all name ${VERSION}")
