# Where the build and an installation put their files. An installation has one layout under every
# prefix, Debian's multiarch one: the libraries go to lib/<multiarch triplet>
# (lib/x86_64-linux-gnu on amd64) whether the prefix is /usr, /usr/local or /opt/trellium, so that
# a path named once holds for any of them. A compiler that names no triplet gets plain lib.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
        CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)

# Programs and the shared libraries land side by side, so that a program finds the library in its
# own directory in the build tree. Installed, the libraries live in their own folder under the
# library directory, which a program finds from its own location.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(TRELLIUM_INSTALL_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/trellium)
file(RELATIVE_PATH TRELLIUM_RELATIVE_LIBRARY_DIR
    /${CMAKE_INSTALL_BINDIR} /${TRELLIUM_INSTALL_LIBRARY_DIR})

# The holiday rules files that come with the programs (examples/rules), which
# `workdays days-off generate` takes by their bare names. Installed, they live in
# share/trellium/rules; a program finds them from its own location, as it finds the library. The
# build tree holds a copy at the same place relative to bin/, so that the programs of a build find
# them the same way and nothing built names the source tree.
set(TRELLIUM_INSTALL_RULES_DIR ${CMAKE_INSTALL_DATADIR}/trellium/rules)
file(RELATIVE_PATH TRELLIUM_RELATIVE_RULES_DIR
    /${CMAKE_INSTALL_BINDIR} /${TRELLIUM_INSTALL_RULES_DIR})
file(GLOB TRELLIUM_SHIPPED_RULES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/rules/*.rules)
cmake_path(APPEND CMAKE_RUNTIME_OUTPUT_DIRECTORY ${TRELLIUM_RELATIVE_RULES_DIR}
    OUTPUT_VARIABLE trellium_build_rules_dir)
cmake_path(NORMAL_PATH trellium_build_rules_dir)
set(trellium_build_rules)
foreach(rules ${TRELLIUM_SHIPPED_RULES})
    cmake_path(GET rules FILENAME name)
    add_custom_command(OUTPUT ${trellium_build_rules_dir}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${rules} ${trellium_build_rules_dir}/${name}
        DEPENDS ${rules}
        COMMENT "Copying the shipped rules ${name} into the build tree")
    list(APPEND trellium_build_rules ${trellium_build_rules_dir}/${name})
endforeach()
add_custom_target(trellium_shipped_rules ALL DEPENDS ${trellium_build_rules})

# The name the desktop knows the program by, in reverse-DNS form after the project's home
# (TRELLIUM_HOMEPAGE): the desktop entry is installed as <id>.desktop, the AppStream description
# as <id>.metainfo.xml, and the program names the entry with it so that the desktop finds its
# name and icon.
set(TRELLIUM_APP_ID org.example.Trellium CACHE STRING
    "The desktop's name for the program (reverse-DNS): the desktop entry's file name")
