# The compile and link flags of our own targets, as interface targets each
# target links PRIVATE: nothing here reaches a target that does not ask.

# vq-warnings: what the compiler is to warn about in our code.
add_library(vq-warnings INTERFACE)
target_compile_options(vq-warnings INTERFACE -Wall -Wextra -Wpedantic)

# vq-hardening: the flags Debian builds its packages with (dpkg-buildflags
# with every hardening feature): stack protector, fortified libc calls,
# format checks, full RELRO with immediate binding; and stack clash and
# control-flow protection. GCC on Debian makes PIE by itself. Only the
# hardening is taken: optimisation and debug information stay the build
# type's, and no path is remapped, so the compiler cache is shared between
# checkouts. Only the optimising build types use it, as _FORTIFY_SOURCE
# needs optimisation: Debug builds (the sanitizer build) go without.
option(VQ_HARDENING "Build Release, RelWithDebInfo and MinSizeRel with the hardening flags of dpkg-buildflags" ON)
add_library(vq-hardening INTERFACE)
if(VQ_HARDENING)
    find_program(VQ_DPKG_BUILDFLAGS dpkg-buildflags)
    if(VQ_DPKG_BUILDFLAGS)
        function(vq_buildflags kind result)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env
                    "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                    "DEB_${kind}_MAINT_STRIP=-g -O2"
                    ${VQ_DPKG_BUILDFLAGS} --get ${kind}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            set(${result} ${flags} PARENT_SCOPE)
        endfunction()
        vq_buildflags(CPPFLAGS cppflags)
        vq_buildflags(CXXFLAGS cxxflags)
        vq_buildflags(LDFLAGS ldflags)
        # Newer dpkg-buildflags add these two with every hardening feature
        # (where the processor has them); Debian 12's does not yet.
        include(CheckCXXCompilerFlag)
        foreach(flag -fstack-clash-protection -fcf-protection)
            string(MAKE_C_IDENTIFIER "VQ_HAS${flag}" has_flag)
            check_cxx_compiler_flag(${flag} ${has_flag})
            if(${has_flag} AND NOT flag IN_LIST cxxflags)
                list(APPEND cxxflags ${flag})
            endif()
        endforeach()
        set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
        target_compile_options(vq-hardening INTERFACE "$<${optimised}:${cppflags};${cxxflags}>")
        target_link_options(vq-hardening INTERFACE "$<${optimised}:${ldflags}>")
        message(STATUS "Hardening of optimised builds: ${cppflags} ${cxxflags} ${ldflags}")
    else()
        message(STATUS "No dpkg-buildflags: built without hardening flags")
    endif()
endif()

# Both, linked PRIVATE by every target built in the given folders and the
# folders added below them: a target added there later gets them too.
function(vq_own_flags)
    foreach(dir IN LISTS ARGN)
        get_directory_property(built DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS built)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
                target_link_libraries(${target} PRIVATE vq-warnings vq-hardening)
            endif()
        endforeach()
        get_directory_property(below DIRECTORY ${dir} SUBDIRECTORIES)
        vq_own_flags(${below})
    endforeach()
endfunction()
