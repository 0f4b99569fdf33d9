# Installing Trellium the way a Debian program is installed, to any prefix:
#
#   bin/trellium, bin/workdays                  the programs
#   <libdir>/trellium/libTrellium.so            the work-day library, which the programs find from
#   <libdir>/trellium/libtrellium_sql.so        their own location; the SQL functions beside it
#   include/trellium/*.h                        the public headers
#   <libdir>/libtrellium_client.a               the client side that opens the library by name,
#   <libdir>/libtrellium_calendar.a             and the date type it speaks in
#   <libdir>/cmake/Trellium/                    the CMake package: find_package(Trellium)
#   <libdir>/pkgconfig/trellium.pc              the pkg-config file
#   share/applications, share/icons, share/man  the desktop entry, the icon, the manual pages
#   share/trellium/rules                        the holiday rules files of examples/rules
#
# `cpack -G DEB` packs the same files into a .deb for /usr. Nothing installed points back into
# the build tree: the programs find the library relative to themselves, and the package files
# relative to where they are installed.
include(CMakePackageConfigHelpers)

set(TRELLIUM_INSTALL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Trellium)
set(TRELLIUM_INSTALL_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(trellium_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(trellium_generated ${PROJECT_BINARY_DIR}/packaging)

# The programs, and the libraries they open by name at run time.
install(TARGETS trellium workdays RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Trellium trellium_sql LIBRARY DESTINATION ${TRELLIUM_INSTALL_LIBRARY_DIR})

# What another C++ program needs to open the library by name: the headers of the interface and
# the client side. entry.h is the library's side of the loading and stays inside.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/calendar/include/trellium
    ${PROJECT_SOURCE_DIR}/library/include/trellium
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.h" PATTERN "entry.h" EXCLUDE)
set(trellium_archives trellium_client trellium_calendar)
install(TARGETS ${trellium_archives} EXPORT TrelliumTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Other programs link these archives with a compiler of their own, with or without link-time
# optimisation, while the bytecode of an optimised build is read only by this compiler in this
# version: so they hold machine code beside it.
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE)
    foreach(archive ${trellium_archives})
        target_compile_options(${archive} PRIVATE $<$<CONFIG:Release>:-ffat-lto-objects>)
    endforeach()
endif()

# The CMake package: the archives' targets as Trellium::client and Trellium::calendar, exported
# with the folders they are installed in (never those of the build or the source tree), and the
# package's variables around them.
install(EXPORT TrelliumTargets NAMESPACE Trellium:: DESTINATION ${TRELLIUM_INSTALL_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TrelliumConfig.cmake.in
    ${trellium_generated}/TrelliumConfig.cmake
    INSTALL_DESTINATION ${TRELLIUM_INSTALL_CMAKE_DIR}
    PATH_VARS CMAKE_INSTALL_INCLUDEDIR TRELLIUM_INSTALL_LIBRARY_DIR)
write_basic_package_version_file(${trellium_generated}/TrelliumConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${trellium_generated}/TrelliumConfig.cmake
    ${trellium_generated}/TrelliumConfigVersion.cmake
    DESTINATION ${TRELLIUM_INSTALL_CMAKE_DIR})

# The pkg-config file names its folders relative to its own, so it holds wherever it is installed.
file(RELATIVE_PATH TRELLIUM_PKGCONFIG_TO_PREFIX /${TRELLIUM_INSTALL_PKGCONFIG_DIR} /)
string(REGEX REPLACE "/$" "" TRELLIUM_PKGCONFIG_TO_PREFIX "${TRELLIUM_PKGCONFIG_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/trellium.pc.in ${trellium_generated}/trellium.pc @ONLY)
install(FILES ${trellium_generated}/trellium.pc DESTINATION ${TRELLIUM_INSTALL_PKGCONFIG_DIR})

# The desktop entry and its icon.
install(FILES ${trellium_packaging}/trellium.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${trellium_packaging}/trellium.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual pages, compressed as Debian ships them. The date follows SOURCE_DATE_EPOCH when it
# is set, so that two builds of one source make the same pages.
string(TIMESTAMP TRELLIUM_MAN_DATE "%Y-%m-%d" UTC)
set(TRELLIUM_MAN_LIBRARY_DIR /usr/${TRELLIUM_INSTALL_LIBRARY_DIR})
set(TRELLIUM_MAN_RULES_DIR /usr/${CMAKE_INSTALL_DATADIR}/trellium/rules)
set(trellium_man_pages)
foreach(page trellium.1 workdays.1 trellium-rules.5)
    configure_file(${trellium_packaging}/man/${page}.in ${trellium_generated}/man/${page} @ONLY)
    add_custom_command(OUTPUT ${trellium_generated}/man/${page}.gz
        COMMAND gzip -9 -n -c ${trellium_generated}/man/${page} > ${trellium_generated}/man/${page}.gz
        DEPENDS ${trellium_generated}/man/${page}
        COMMENT "Compressing the manual page ${page}")
    list(APPEND trellium_man_pages ${trellium_generated}/man/${page}.gz)
    string(REGEX MATCH "[0-9]$" section ${page})
    install(FILES ${trellium_generated}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(trellium_man_pages ALL DEPENDS ${trellium_man_pages})

# The holiday rules files.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/rules/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/trellium/rules FILES_MATCHING PATTERN "*.rules")

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trellium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Trellium)
set(CPACK_PACKAGE_CONTACT "Trellium developers <trellium@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "work-day calculator for a Monday-to-Friday week")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Trellium numbers the work days of each month, finds previous work days and\n"
    "the dates of numbered work days, and counts the work days between two dates.\n"
    "Saturdays and Sundays are never work days; other days off come from a\n"
    "days-off table, DAYS-OFF.DB, that you keep.\n"
    "\n"
    "The package holds the desktop program trellium, the command-line tool\n"
    "workdays, the work-day library that both open by name, SQL work-day\n"
    "functions for SQLite, and the headers, client library, CMake package and\n"
    "pkg-config file for opening the library from other C++ programs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# Written out rather than found by dpkg-shlibdeps, which a build machine may lack; a test checks
# that they name the package of every library the packed files need.
set(trellium_depends
    "libc6 (>= 2.36)" "libgcc-s1 (>= 3.0)" "libstdc++6 (>= 12)"
    "libsqlite3-0 (>= 3.40)" "libical3 (>= 3.0.16)"
    "libqt6core6 (>= 6.4.2)" "libqt6gui6 (>= 6.4.2)" "libqt6widgets6 (>= 6.4.2)")
list(JOIN trellium_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sqlite3")
include(CPack)
