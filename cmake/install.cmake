# Installing Trellium the way a Debian program is installed, to any prefix (cmake/layout.cmake),
# in two components that cmake/packages.cmake makes into the packages of the same names:
#
# trellium
#   bin/trellium, bin/workdays                  the programs
#   <libdir>/trellium/libTrellium.so            the work-day library, which the programs find from
#   <libdir>/trellium/libtrellium_sql.so        their own location; the SQL functions beside it
#   <libdir>/trellium/libtrellium_calendar_files.so  the readers of days-off files, for workdays
#   share/trellium/rules/*.rules                the holiday rules, taken by their bare names
#   share/applications, share/icons             the desktop entry (<app id>.desktop), the icon
#   share/metainfo/<app id>.metainfo.xml        the AppStream description of the program
#   share/bash-completion/completions/workdays  completion of workdays' commands
#   share/man/man1, man5, man7                  the manual pages
#   share/doc/trellium/                         copyright, changelog, README and examples
# trellium-dev
#   include/trellium/*.h                        the public headers
#   <libdir>/libtrellium_client.a               the client side that opens the library by name,
#   <libdir>/libtrellium_calendar.a             and the date type it speaks in
#   <libdir>/cmake/Trellium/                    the CMake package: find_package(Trellium)
#   <libdir>/pkgconfig/trellium.pc              the pkg-config file
#   share/doc/trellium-dev/                     copyright, changelog and the example consumer
#
# <libdir> is lib/<multiarch triplet>. Nothing installed points back into the build tree: the
# programs find the library and the rules relative to themselves, the CMake package its files
# relative to where it is installed, and the files that name paths are filled in with the prefix
# they are installed to (cmake/configured_install.cmake).
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/configured_install.cmake)

set(TRELLIUM_INSTALL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Trellium)
set(TRELLIUM_INSTALL_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(trellium_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(trellium_generated ${PROJECT_BINARY_DIR}/packaging)
set(trellium_doc ${CMAKE_INSTALL_DATADIR}/doc)

# Who makes the packages and where the project lives: the Maintainer and Homepage of the packages,
# the contact of the copyright file and of the changelog, and the AppStream description.
set(TRELLIUM_MAINTAINER "Trellium developers <trellium@example.org>" CACHE STRING
    "The packages' maintainer, as \"Name <address>\"")
set(TRELLIUM_HOMEPAGE "https://trellium.example.org/" CACHE STRING "The project's home page")

# The programs, and the libraries they open by name at run time.
install(TARGETS workdays RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT trellium)
if(TARGET trellium)
    install(TARGETS trellium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT trellium)
endif()
install(TARGETS Trellium trellium_sql trellium_calendar_files
    LIBRARY DESTINATION ${TRELLIUM_INSTALL_LIBRARY_DIR} COMPONENT trellium)
install(FILES ${TRELLIUM_SHIPPED_RULES} DESTINATION ${TRELLIUM_INSTALL_RULES_DIR}
    COMPONENT trellium)

# What another C++ program needs to open the library by name: the headers of the interface and
# the client side. entry.h is the library's side of the loading and stays inside.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/calendar/include/trellium
    ${PROJECT_SOURCE_DIR}/library/include/trellium
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT trellium-dev
    FILES_MATCHING PATTERN "*.h" PATTERN "entry.h" EXCLUDE)
set(trellium_archives trellium_client trellium_calendar)
# Other programs link these archives with a compiler of their own, while the bytecode of
# link-time optimisation is read only by this compiler in this version. GCC's linker takes it up
# whenever it finds it, asked or not. So an optimised build with GCC makes them with machine code
# beside the bytecode (which the programs of the build use), and the installed copies keep only
# the machine code. Clang (in version 14) puts no machine code beside its bytecode: there the
# archives that are installed are targets of their own (trellium_plain_archive), built from the
# same sources without link-time optimisation, while the programs of the build link the optimised
# ones.
#
# The plain copy of an archive is named as the original with _plain; the file it makes has the
# original's name, in a folder of its own. It takes the original's sources, flags and links, a
# link to another of the archives going to that one's copy. It is no target of cmake/layers.cmake:
# its original is, with the same links.
function(trellium_plain_archive archive)
    set(plain ${archive}_plain)
    get_target_property(folder ${archive} SOURCE_DIR)
    get_target_property(sources ${archive} SOURCES)
    list(TRANSFORM sources PREPEND ${folder}/ REGEX "^[^/$]")
    add_library(${plain} STATIC ${sources})
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
            INTERFACE_COMPILE_DEFINITIONS COMPILE_OPTIONS INTERFACE_COMPILE_OPTIONS
            COMPILE_FEATURES INTERFACE_COMPILE_FEATURES LINK_LIBRARIES INTERFACE_LINK_LIBRARIES
            CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN EXPORT_NAME)
        get_target_property(value ${archive} ${property})
        if(value)
            foreach(other ${trellium_archives})
                list(TRANSFORM value REPLACE "^${other}$" "${other}_plain")
            endforeach()
            set_property(TARGET ${plain} PROPERTY ${property} "${value}")
        endif()
    endforeach()
    set_target_properties(${plain} PROPERTIES
        OUTPUT_NAME ${archive}
        ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/installed-archives
        INTERPROCEDURAL_OPTIMIZATION OFF
        INTERPROCEDURAL_OPTIMIZATION_RELEASE OFF)
endfunction()

set(trellium_installed_archives ${trellium_archives})
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(TRANSFORM trellium_installed_archives APPEND _plain)
    foreach(archive ${trellium_archives})
        trellium_plain_archive(${archive})
    endforeach()
endif()
install(TARGETS ${trellium_installed_archives} EXPORT TrelliumTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT trellium-dev)
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(archive ${trellium_archives})
        target_compile_options(${archive} PRIVATE $<$<CONFIG:Release>:-ffat-lto-objects>)
        install(CODE "
            set(trellium_archive
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${archive}>\")
            execute_process(COMMAND [[${CMAKE_OBJCOPY}]] -R .gnu.lto_* -R .gnu.debuglto_*
                \${trellium_archive} COMMAND_ERROR_IS_FATAL ANY)"
            COMPONENT trellium-dev)
    endforeach()
endif()

# The CMake package: the archives' targets as Trellium::client and Trellium::calendar, exported
# with the folders they are installed in (never those of the build or the source tree), and the
# package's variables around them.
install(EXPORT TrelliumTargets NAMESPACE Trellium:: DESTINATION ${TRELLIUM_INSTALL_CMAKE_DIR}
    COMPONENT trellium-dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TrelliumConfig.cmake.in
    ${trellium_generated}/TrelliumConfig.cmake
    INSTALL_DESTINATION ${TRELLIUM_INSTALL_CMAKE_DIR}
    PATH_VARS CMAKE_INSTALL_INCLUDEDIR TRELLIUM_INSTALL_LIBRARY_DIR TRELLIUM_INSTALL_RULES_DIR)
write_basic_package_version_file(${trellium_generated}/TrelliumConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${trellium_generated}/TrelliumConfig.cmake
    ${trellium_generated}/TrelliumConfigVersion.cmake
    DESTINATION ${TRELLIUM_INSTALL_CMAKE_DIR} COMPONENT trellium-dev)

# The pkg-config file, with the absolute folders of the installation.
trellium_install_configured(${PROJECT_SOURCE_DIR}/cmake/trellium.pc.in trellium.pc
    ${TRELLIUM_INSTALL_PKGCONFIG_DIR} trellium-dev)

# The desktop entry, its icon at every size and the AppStream description, with the desktop
# program; the completion of workdays where bash-completion looks for it by the command's name.
if(TARGET trellium)
    install(FILES ${trellium_packaging}/trellium.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${TRELLIUM_APP_ID}.desktop
        COMPONENT trellium)
    install(FILES ${trellium_packaging}/icons/trellium.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT trellium)
    foreach(size 48 128)
        install(FILES ${trellium_packaging}/icons/trellium-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME trellium.png COMPONENT trellium)
    endforeach()
    # The developer's name is the maintainer's without the address.
    string(REGEX REPLACE " *<.*>$" "" TRELLIUM_DEVELOPER_NAME "${TRELLIUM_MAINTAINER}")
    configure_file(${trellium_packaging}/trellium.metainfo.xml.in
        ${trellium_generated}/${TRELLIUM_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${trellium_generated}/${TRELLIUM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT trellium)
endif()
configure_file(${trellium_packaging}/bash-completion/workdays.in
    ${trellium_generated}/bash-completion/workdays @ONLY)
install(FILES ${trellium_generated}/bash-completion/workdays
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT trellium)

# The manual pages, every packaging/man/NAME.SECTION.in (the desktop program's with it),
# compressed as Debian ships them. The date follows SOURCE_DATE_EPOCH when it is set, so that two
# builds of one source make the same pages; the paths are those of the installation.
string(TIMESTAMP TRELLIUM_MAN_DATE "%Y-%m-%d" UTC)
set(TRELLIUM_MAN_LIBRARY_DIR ${TRELLIUM_INSTALL_PREFIX_WORD}/${TRELLIUM_INSTALL_LIBRARY_DIR})
set(TRELLIUM_MAN_RULES_DIR ${TRELLIUM_INSTALL_PREFIX_WORD}/${TRELLIUM_INSTALL_RULES_DIR})
set(TRELLIUM_MAN_DOC_DIR ${TRELLIUM_INSTALL_PREFIX_WORD}/${trellium_doc}/trellium)
file(GLOB trellium_man_templates CONFIGURE_DEPENDS ${trellium_packaging}/man/*.in)
if(NOT TARGET trellium)
    list(FILTER trellium_man_templates EXCLUDE REGEX "/trellium\\.1\\.in$")
endif()
foreach(template ${trellium_man_templates})
    cmake_path(GET template STEM LAST_ONLY page)
    cmake_path(GET page EXTENSION LAST_ONLY section)
    string(SUBSTRING ${section} 1 -1 section)
    trellium_install_configured(${template} ${page} ${CMAKE_INSTALL_MANDIR}/man${section} trellium
        GZIP)
endforeach()

# Each package's copyright and changelog; the README and the examples a user starts from.
set(trellium_doc_components trellium trellium-dev)
set(trellium_doc_packages trellium trellium-dev)
if(TARGET trellium_pg)
    list(APPEND trellium_doc_components postgresql)
    list(APPEND trellium_doc_packages postgresql-${TRELLIUM_PG_MAJOR_VERSION}-trellium)
    list(APPEND TRELLIUM_PG_INSTALLED_FILES
        ${trellium_doc}/postgresql-${TRELLIUM_PG_MAJOR_VERSION}-trellium/copyright
        ${trellium_doc}/postgresql-${TRELLIUM_PG_MAJOR_VERSION}-trellium/changelog.gz)
endif()
# The PostgreSQL extension's files, one a line, for the checks of what the build installs; none
# where it is not built.
list(JOIN TRELLIUM_PG_INSTALLED_FILES "\n" trellium_pg_files)
file(WRITE ${trellium_generated}/postgresql-files.txt "${trellium_pg_files}")
foreach(component package IN ZIP_LISTS trellium_doc_components trellium_doc_packages)
    trellium_install_configured(${trellium_packaging}/debian/copyright.in copyright
        ${trellium_doc}/${package} ${component})
    trellium_install_configured(${trellium_packaging}/debian/changelog.in changelog
        ${trellium_doc}/${package} ${component} GZIP)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${trellium_doc}/trellium
    COMPONENT trellium)
install(FILES ${PROJECT_SOURCE_DIR}/examples/days-off.csv
    DESTINATION ${trellium_doc}/trellium/examples COMPONENT trellium)
install(FILES ${PROJECT_SOURCE_DIR}/examples/sql/work_days.sql
    DESTINATION ${trellium_doc}/trellium/examples/sql COMPONENT trellium)
install(FILES ${PROJECT_SOURCE_DIR}/examples/consumer/CMakeLists.txt
    ${PROJECT_SOURCE_DIR}/examples/consumer/main.cpp
    DESTINATION ${trellium_doc}/trellium-dev/examples/consumer COMPONENT trellium-dev)

# The packages are set up once every folder has added its install rules, pg/ among them.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}
    CALL include ${PROJECT_SOURCE_DIR}/cmake/packages.cmake)
