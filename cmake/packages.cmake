# The Debian packages, one for each install component: `cpack -G DEB` in a build tree makes
#
#   trellium                  the programs, the library, the SQL extension and what they need
#   trellium-dev              the headers, the client archives, the CMake package and pkg-config
#   postgresql-15-trellium    the PostgreSQL extension, when pg/ installs it (COMPONENT postgresql)
#
# Included once every folder has added its install rules, since the packages are those of the
# components the rules name.
get_cmake_property(trellium_components COMPONENTS)
if("Unspecified" IN_LIST trellium_components)
    message(FATAL_ERROR "An install rule names no COMPONENT: every installed file belongs to "
                        "one of the packages of cmake/packages.cmake.")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trellium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Trellium)
set(CPACK_PACKAGE_CONTACT ${TRELLIUM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRELLIUM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TRELLIUM_HOMEPAGE})
# Installed to /usr with DESTDIR, so that the files that name their paths name /usr, not the
# staging folder.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the packed programs and libraries need, and their packages' names and versions as
# the build machine's release has them, come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

# Each description's first line is the package's summary. CPack indents the lines after it and
# marks the empty one, as a control file needs.
string(CONCAT trellium_common_description
    "Trellium numbers the work days of each month, finds previous work days and\n"
    "the dates of numbered work days, and counts the work days between two dates.\n"
    "Saturdays and Sundays are never work days; other days off come from a\n"
    "days-off table, DAYS-OFF.DB, that you keep.\n"
    "\n")

set(CPACK_COMPONENTS_ALL trellium trellium-dev)

set(CPACK_DEBIAN_TRELLIUM_PACKAGE_NAME trellium)
set(CPACK_DEBIAN_TRELLIUM_PACKAGE_SECTION utils)
# The forms are laid out in the metrics of Arial, which Liberation Sans shares; without it their
# labels are clipped. The forms find it through fontconfig, not as a library.
set(CPACK_DEBIAN_TRELLIUM_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_TRELLIUM_PACKAGE_SUGGESTS "sqlite3")
string(CONCAT CPACK_DEBIAN_TRELLIUM_DESCRIPTION
    "work-day calculator for a Monday-to-Friday week\n"
    "${trellium_common_description}"
    "This package holds the desktop program trellium, the command-line tool\n"
    "workdays, the work-day library that both open by name, SQL work-day\n"
    "functions for SQLite, and holiday rules from which a table is made.")

set(CPACK_DEBIAN_TRELLIUM-DEV_PACKAGE_NAME trellium-dev)
set(CPACK_DEBIAN_TRELLIUM-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TRELLIUM-DEV_PACKAGE_DEPENDS "trellium (= ${PROJECT_VERSION})")
string(CONCAT CPACK_DEBIAN_TRELLIUM-DEV_DESCRIPTION
    "work-day calculator for a Monday-to-Friday week (development files)\n"
    "${trellium_common_description}"
    "This package holds what a C++ program needs to open the work-day library\n"
    "by name: the headers, the client library, a CMake package and a\n"
    "pkg-config file.")

if("postgresql" IN_LIST trellium_components)
    if(NOT TRELLIUM_PG_MAJOR_VERSION)
        set(TRELLIUM_PG_MAJOR_VERSION 15)
    endif()
    list(APPEND CPACK_COMPONENTS_ALL postgresql)
    set(CPACK_DEBIAN_POSTGRESQL_PACKAGE_NAME postgresql-${TRELLIUM_PG_MAJOR_VERSION}-trellium)
    set(CPACK_DEBIAN_POSTGRESQL_PACKAGE_SECTION database)
    set(CPACK_DEBIAN_POSTGRESQL_PACKAGE_DEPENDS
        "postgresql-${TRELLIUM_PG_MAJOR_VERSION}, trellium (= ${PROJECT_VERSION})")
    string(CONCAT CPACK_DEBIAN_POSTGRESQL_DESCRIPTION
        "work-day functions for PostgreSQL ${TRELLIUM_PG_MAJOR_VERSION}\n"
        "${trellium_common_description}"
        "This package holds the PostgreSQL extension trellium: the work-day\n"
        "functions in SQL (CREATE EXTENSION trellium).")
endif()

include(CPack)
