# The program's and its windows' titles, read from src/shell/titles.list:
# VQ_TITLE_<Name> for the build, and the header titles.h for the code.
set(title_list ${PROJECT_SOURCE_DIR}/src/shell/titles.list)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${title_list})
file(STRINGS ${title_list} lines REGEX "^[^#]")
set(VQ_TITLE_CONSTANTS)
foreach(line IN LISTS lines)
    # A title is plain text: no quote or backslash, which C++ would read otherwise.
    if(NOT line MATCHES "^([A-Za-z]+)[ \t]+([^ \t\"\\\\][^\"\\\\]*[^ \t\"\\\\])[ \t]*$")
        message(FATAL_ERROR "${title_list}: not a name and a title: '${line}'")
    endif()
    set(VQ_TITLE_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    string(APPEND VQ_TITLE_CONSTANTS "inline constexpr char k${CMAKE_MATCH_1}[] = \"${CMAKE_MATCH_2}\";\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/titles.h.in ${VQ_GENERATED_DIR}/shell/titles.h @ONLY)
