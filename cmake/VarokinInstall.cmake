# Everything `cmake --install` and `make package` need, in one place: where each file goes, the
# tavicore package config for find_package(tavicore), the menu entry, icons, manual pages and
# the .deb. Targets that other folders may or may not define are guarded with if(TARGET ...).
#
# Layout below any prefix (GNU install dirs):
#   bin/varokin, bin/varokin-quote, bin/varokin-cards
#   lib/libtavicore.so.N (+ headers in include/tavicore/, config in lib/cmake/tavicore/: the
#                         install component "dev", packaged as libtavicore-dev)
#   lib/varokin/          private shared libraries of the program
#   share/varokin/res/    the skin; share/varokin/help/ the help page
#   share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man1/
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VAROKIN_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VAROKIN_APP_ID org.varokin.Varokin)
set(VAROKIN_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/varokin)
set(VAROKIN_INSTALL_PRIVATE_LIB_DIR ${CMAKE_INSTALL_LIBDIR}/varokin)

# The programs find their data and libraries relative to their own folder, so an installed
# tree can be moved to another prefix and still run.
file(RELATIVE_PATH varokin_bin_to_data ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/varokin)
file(RELATIVE_PATH varokin_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
target_compile_definitions(vk_platform PRIVATE
    VAROKIN_RELATIVE_DATA_DIR="${varokin_bin_to_data}")
set(VAROKIN_PROGRAM_RPATH "$ORIGIN/${varokin_bin_to_lib}" "$ORIGIN/${varokin_bin_to_lib}/varokin")

# --- programs and the program's private libraries -------------------------------------------
foreach(program varokin varokin-quote varokin-cards)
    if(TARGET ${program})
        set_target_properties(${program} PROPERTIES INSTALL_RPATH "${VAROKIN_PROGRAM_RPATH}")
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
    endif()
endforeach()

install(TARGETS vk_platform
    EXPORT tavicoreTargets
    LIBRARY DESTINATION ${VAROKIN_INSTALL_PRIVATE_LIB_DIR} COMPONENT program
            NAMELINK_SKIP)

# --- public shared libraries with headers and a package config ------------------------------
# varokin_install_library(<target> HEADER_FOLDER <folder> HEADERS <file>... [DEPENDENCIES <text>])
# Installs the library with its SONAME, the headers under include/<target>/<folder>/ (so that
# the includes read as in this tree, e.g. "common/zdc_string.h"), and <target>Config.cmake.
# DEPENDENCIES is the find_dependency() text of the config file.
function(varokin_install_library target)
    cmake_parse_arguments(L "" "HEADER_FOLDER;DEPENDENCIES" "HEADERS" ${ARGN})
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        INSTALL_RPATH "$ORIGIN/varokin")
    install(TARGETS ${target}
        EXPORT ${target}Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT program NAMELINK_COMPONENT dev
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${target})
    install(FILES ${L_HEADERS}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${target}/${L_HEADER_FOLDER} COMPONENT dev)
    set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${target})
    install(EXPORT ${target}Targets
        NAMESPACE ${target}::
        DESTINATION ${config_dir} COMPONENT dev)
    set(LIBRARY_NAME ${target})
    set(LIBRARY_DEPENDENCIES "${L_DEPENDENCIES}")
    configure_package_config_file(${VAROKIN_PACKAGING_DIR}/LibraryConfig.cmake.in
        ${PROJECT_BINARY_DIR}/packaging/${target}Config.cmake
        INSTALL_DESTINATION ${config_dir})
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/packaging/${target}ConfigVersion.cmake
        VERSION ${PROJECT_VERSION}
        COMPATIBILITY SameMajorVersion)
    install(FILES
        ${PROJECT_BINARY_DIR}/packaging/${target}Config.cmake
        ${PROJECT_BINARY_DIR}/packaging/${target}ConfigVersion.cmake
        DESTINATION ${config_dir} COMPONENT dev)
endfunction()

set(tavicore_headers
    base64_coder.h cstring_compat.h format_string.h message_box.h text_conversions.h
    text_numbers.h xml_field.h xml_rec.h zdc_dynarray.h zdc_string.h)
list(TRANSFORM tavicore_headers PREPEND ${PROJECT_SOURCE_DIR}/common/)
varokin_install_library(tavicore
    HEADER_FOLDER common
    HEADERS ${tavicore_headers} ${PROJECT_BINARY_DIR}/generated/common/tavicore_export.h
    DEPENDENCIES "find_dependency(Qt6 COMPONENTS Core)")

# The window-control toolkit (uikit/, built with the widgets): the same rules, its own config.
if(TARGET tavicore-ui)
    file(GLOB tavicore_ui_headers ${PROJECT_SOURCE_DIR}/uikit/*.h)
    varokin_install_library(tavicore-ui
        HEADER_FOLDER uikit
        HEADERS ${tavicore_ui_headers} ${PROJECT_BINARY_DIR}/generated/uikit/tavicore_ui_export.h
        DEPENDENCIES "find_dependency(Qt6 COMPONENTS Core Gui Widgets)\nfind_dependency(tavicore)")
endif()

# --- data: skin, help page ------------------------------------------------------------------
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/res/
    DESTINATION ${VAROKIN_INSTALL_DATA_DIR}/res COMPONENT program
    FILES_MATCHING PATTERN "*.bmp" PATTERN "*.png")
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/help/
    DESTINATION ${VAROKIN_INSTALL_DATA_DIR}/help COMPONENT program)

# --- desktop integration: menu entry, AppStream data, icons ---------------------------------
install(FILES ${VAROKIN_PACKAGING_DIR}/${VAROKIN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES ${VAROKIN_PACKAGING_DIR}/${VAROKIN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
install(FILES ${VAROKIN_PACKAGING_DIR}/varokin.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)

# The PNG sizes are rendered from the SVG at build time, so git holds only the drawing.
find_program(VAROKIN_RSVG_CONVERT rsvg-convert)
set(VAROKIN_ICON_SIZES 16 22 24 32 48 64 128 256)
if(VAROKIN_RSVG_CONVERT)
    set(icon_outputs)
    foreach(size IN LISTS VAROKIN_ICON_SIZES)
        set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/varokin.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
            COMMAND ${VAROKIN_RSVG_CONVERT} -w ${size} -h ${size}
                    -o ${png} ${VAROKIN_PACKAGING_DIR}/varokin.svg
            DEPENDS ${VAROKIN_PACKAGING_DIR}/varokin.svg
            COMMENT "Rendering the ${size}x${size} icon"
            VERBATIM)
        list(APPEND icon_outputs ${png})
        install(FILES ${png}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT program)
    endforeach()
    add_custom_target(varokin_icons ALL DEPENDS ${icon_outputs})
else()
    message(STATUS "rsvg-convert not found: only the scalable icon is installed")
endif()

# --- manual pages, made from each program's --help -------------------------------------------
find_program(VAROKIN_HELP2MAN help2man)
if(VAROKIN_HELP2MAN)
    set(man_outputs)
    set(man_varokin "price print jobs, write quote sheets and keep business cards")
    set(man_varokin-quote "price print jobs from the command line")
    set(man_varokin-cards "read, convert and search business card files")
    foreach(program varokin varokin-quote varokin-cards)
        if(NOT TARGET ${program})
            continue()
        endif()
        set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
        # Debian wants the pages compressed, with no time stamp in the gzip header.
        add_custom_command(OUTPUT ${page}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
            COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
                    ${VAROKIN_HELP2MAN} --no-info --no-discard-stderr
                    --name=${man_${program}} --version-string=${PROJECT_VERSION}
                    --include=${VAROKIN_PACKAGING_DIR}/man/${program}.h2m
                    --output=${page} $<TARGET_FILE:${program}>
            COMMAND gzip -9nf ${page}
            DEPENDS ${program} ${VAROKIN_PACKAGING_DIR}/man/${program}.h2m
            COMMENT "Writing the manual page of ${program}"
            VERBATIM)
        list(APPEND man_outputs ${page}.gz)
        install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
    endforeach()
    add_custom_target(varokin_man ALL DEPENDS ${man_outputs})
else()
    message(STATUS "help2man not found: no manual pages")
endif()

# --- Debian documentation: changelog and copyright --------------------------------------------
set(VAROKIN_DEB_MAINTAINER "Varokin maintainers <maintainers@varokin.example>"
    CACHE STRING "Maintainer field of the .deb")
set(VAROKIN_DEB_RELEASE 1)
set(VAROKIN_DEB_VERSION ${PROJECT_VERSION}-${VAROKIN_DEB_RELEASE})
configure_file(${VAROKIN_PACKAGING_DIR}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
    COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/packaging/changelog.Debian
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.Debian
    VERBATIM)
add_custom_target(varokin_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
foreach(package IN ITEMS varokin:program libtavicore-dev:dev)
    string(REPLACE ":" ";" package ${package})
    list(GET package 0 name)
    list(GET package 1 component)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
                  ${VAROKIN_PACKAGING_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name} COMPONENT ${component})
endforeach()

# --- the .deb files ---------------------------------------------------------------------------
# Two packages from the two install components: varokin (the programs, their data and the
# libtavicore runtime) and libtavicore-dev (headers, the .so link, the CMake package config).
# A shop installs only varokin_*.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varokin)
set(CPACK_PACKAGE_VENDOR "Varokin")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${VAROKIN_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VAROKIN_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VAROKIN_DEB_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program dev)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME varokin)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION misc)
# Each description's first line is the package's synopsis; CPack indents the rest.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "price calculator and quote sheets for print shops
Varokin prices print jobs - paperbacks, hardcovers, saddle-stitched
booklets and single sheets - from the shop's own unit prices on a
calculator window, prints and keeps quote sheets, and manages the
customers' business cards. Its interface is in Chinese (simplified or
traditional characters).

The package also carries the command-line tools varokin-quote and
varokin-cards and the shared library tavicore.")
# Library dependencies come from dpkg-shlibdeps; what is loaded by name at run time is listed:
# the fonts behind 黑体, 宋体 and 楷体, the simplified-to-traditional tables, Qt's window system
# and the Chinese texts of Qt's standard dialogs. xdg-open starts the browser for the help page
# (without it the program shows the page's path).
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
    "fonts-noto-cjk, fonts-arphic-ukai, libopencc-data, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "xdg-utils")
# libtavicore lies in the linker's path: dpkg runs ldconfig once per transaction through this
# trigger (CPack's own postinst/postrm still call ldconfig as well).
set(CPACK_DEBIAN_PROGRAM_PACKAGE_CONTROL_EXTRA ${VAROKIN_PACKAGING_DIR}/triggers)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtavicore-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "varokin (= ${VAROKIN_DEB_VERSION}), qt6-base-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "development files of tavicore, the Varokin library
tavicore holds the 8-bit string ZdcString, the pointer array ZdcDynarray,
the XML text record L_CXmlRec, text conversions between GB18030, UTF-8
and UTF-16, a format helper and a Base64 coder.

This package carries the headers (include/tavicore/), the link for the
linker and the CMake package config: find_package(tavicore) gives the
target tavicore::tavicore.")
include(CPack)

# --- tests of the installed tree --------------------------------------------------------------
if(VAROKIN_WITH_GUI)
    add_test(NAME install_prefix_test
        COMMAND bash ${VAROKIN_PACKAGING_DIR}/tests/install_test.sh
                ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
    set_tests_properties(install_prefix_test PROPERTIES
        LABELS install
        TIMEOUT 300
        ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8")
endif()
