# The hardening Debian builds its packages with: stack protector, format checks, FORTIFY,
# read-only relocations bound at start-up (relro, BIND_NOW) and position-independent
# executables. The flags come from dpkg-buildflags where it is installed, so they follow the
# distribution; elsewhere the same flags are set by hand. The sanitizer build turns this off:
# its own checks take the place of FORTIFY's.
option(VANTREL_HARDENING "Build with the distribution's hardening flags" ON)
if(NOT VANTREL_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

find_program(VANTREL_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(VANTREL_DPKG_BUILDFLAGS)
if(VANTREL_DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${VANTREL_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        # Optimisation and debug information are the build type's; paths are left as they are.
        list(FILTER flags EXCLUDE REGEX "^(-O.*|-g.*|-f[a-z]*-prefix-map=.*)$")
        set(hardening_${kind} ${flags})
    endforeach()
else()
    set(hardening_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
    set(hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()

# FORTIFY works only with the optimiser on (and glibc warns without it): not in a Debug build.
set(fortify ${hardening_CPPFLAGS})
list(FILTER fortify INCLUDE REGEX "_FORTIFY_SOURCE")
list(FILTER hardening_CPPFLAGS EXCLUDE REGEX "_FORTIFY_SOURCE")
add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS}
                    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${fortify}>")
add_link_options(${hardening_LDFLAGS})
list(JOIN hardening_CPPFLAGS " " cppflags)
list(JOIN hardening_CXXFLAGS " " cxxflags)
list(JOIN hardening_LDFLAGS " " ldflags)
message(STATUS "Hardening: ${cppflags} ${cxxflags} (${fortify} when optimised); linking ${ldflags}")
