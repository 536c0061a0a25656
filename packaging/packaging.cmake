# Installing (any prefix: the program finds its data folder relative to its own executable)
# and the Debian package, both from the same build.

install(TARGETS vantrel-effects RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The shipped data folder: the program only reads it (each user works in a copy of it), and
# in a package it belongs to root. A preview page written while running from the checkout is
# not part of what ships.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/by/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel-effects/by
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN "1.htm" EXCLUDE)
# A short moving picture of every effect and the manifest that ties each to its page, for the
# gallery and the search window; read only.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/pictures/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel-effects/pictures
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        FILES_MATCHING PATTERN "*.webp" PATTERN "manifest.json")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/example.vantrel.Effects.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The session bus starts the program from this when the desktop activates it through D-Bus
# (the desktop entry's DBusActivatable). The bus wants the program's absolute path, so the file
# is written as it is installed, for the prefix it is installed to (cmake --install --prefix,
# or /usr in the package).
set(VANTREL_DBUS_SERVICE ${CMAKE_INSTALL_DATADIR}/dbus-1/services/example.vantrel.Effects.service)
string(CONFIGURE [[
    set(service "${CMAKE_INSTALL_PREFIX}/@VANTREL_DBUS_SERVICE@")
    message(STATUS "Installing: $ENV{DESTDIR}${service}")
    file(WRITE "$ENV{DESTDIR}${service}"
         "[D-BUS Service]\nName=example.vantrel.Effects\nExec=${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/vantrel-effects\n")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${service}")
]] vantrel_service_code @ONLY)
install(CODE "${vantrel_service_code}")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/example.vantrel.Effects.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# Debian's place for them, whatever the project's own name.
set(VANTREL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vantrel-effects)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${VANTREL_DOCDIR})
# The changes and the manual page, compressed as Debian keeps them.
set(VANTREL_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/changelog.gz)
set(VANTREL_MANPAGE_GZ ${PROJECT_BINARY_DIR}/vantrel-effects.1.gz)
foreach(pair "changelog;${VANTREL_CHANGELOG_GZ}" "vantrel-effects.1;${VANTREL_MANPAGE_GZ}")
    list(GET pair 0 source)
    list(GET pair 1 packed)
    add_custom_command(
        OUTPUT ${packed}
        COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/${source} > ${packed}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${source}
        VERBATIM)
endforeach()
add_custom_target(vantrel_compressed_docs ALL DEPENDS ${VANTREL_CHANGELOG_GZ} ${VANTREL_MANPAGE_GZ})
install(FILES ${VANTREL_CHANGELOG_GZ} DESTINATION ${VANTREL_DOCDIR})
install(FILES ${VANTREL_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel-effects)
set(CPACK_PACKAGE_VENDOR Vantrel)
set(CPACK_PACKAGE_CONTACT "Vantrel <studio@vantrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ready-made effects for hand-written web pages")
set(CPACK_PACKAGE_DESCRIPTION "A catalogue of 135 ready-made web-page effects (cursor effects, pop-ups,
scrolling and glowing text, menus, clocks, picture effects, small games) in
seven categories. Choosing an effect shows its code. One click copies it,
another previews it in the web browser. The interface is Chinese.")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://www.vantrel.example")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps, versions and all: Qt, ICU, xcb, and
# libgumbo1, the HTML parser the page commands read the author's page with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a Chinese font every text is boxes; without xdg-open a preview opens nowhere.
# The effects' moving pictures are WebP, which Qt reads only through its image-format plugins.
# Qt's own Chinese texts are welcome, but the program runs without them; so is Qt's Wayland
# platform, without which a Wayland desktop runs the program through XWayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei, xdg-utils, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Reproducible packages: every time stamp in them is the date of the changelog's newest entry,
# as Debian's own package builds do it.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog VANTREL_CHANGELOG_TRAILER REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" VANTREL_RELEASE_DATE "${VANTREL_CHANGELOG_TRAILER}")
execute_process(COMMAND date -u -d "${VANTREL_RELEASE_DATE}" +%s
                OUTPUT_VARIABLE CPACK_VANTREL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE date_failed ERROR_QUIET)
if(date_failed OR NOT CPACK_VANTREL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "packaging/changelog: no date in its newest entry's last line (\"${VANTREL_CHANGELOG_TRAILER}\")")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_timestamps.cmake)
include(CPack)
