# A build for another Debian architecture: Debian's cross compiler for it (crossbuild-essential-ARCH)
# with its C and C++ libraries, and a folder into which that architecture's packages of the
# libraries the build links (the -dev packages and what they load) are unpacked with dpkg-deb -x.
#
#   cmake -S . -B build-cross/arm64 -DCMAKE_TOOLCHAIN_FILE=tests/cross/debian-cross.cmake \
#       -DTRELLIUM_CROSS_TRIPLET=aarch64-linux-gnu -DTRELLIUM_CROSS_SYSROOT=build-cross/sysroot-arm64
#
# TRELLIUM_CROSS_TRIPLET names the compiler (aarch64-linux-gnu-g++); TRELLIUM_CROSS_MULTIARCH the
# folder of the architecture's libraries under usr/lib, where it differs (i386-linux-gnu for the
# compiler i686-linux-gnu).
#
# tests/cross/check_architectures.py makes the folder and the builds. The programs run under
# qemu-user with -L the same folder, which holds the target's C library too.
set(CMAKE_SYSTEM_NAME Linux)
# Seen again by every check that CMake compiles.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRELLIUM_CROSS_TRIPLET TRELLIUM_CROSS_MULTIARCH
    TRELLIUM_CROSS_SYSROOT)
if(NOT TRELLIUM_CROSS_TRIPLET OR NOT TRELLIUM_CROSS_SYSROOT)
    message(FATAL_ERROR "tests/cross/debian-cross.cmake needs TRELLIUM_CROSS_TRIPLET (the GNU "
        "triplet, as aarch64-linux-gnu) and TRELLIUM_CROSS_SYSROOT (the unpacked packages)")
endif()
get_filename_component(TRELLIUM_CROSS_SYSROOT "${TRELLIUM_CROSS_SYSROOT}" ABSOLUTE)
if(NOT TRELLIUM_CROSS_MULTIARCH)
    set(TRELLIUM_CROSS_MULTIARCH ${TRELLIUM_CROSS_TRIPLET})
endif()
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${TRELLIUM_CROSS_TRIPLET}")

set(CMAKE_C_COMPILER ${TRELLIUM_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TRELLIUM_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TRELLIUM_CROSS_MULTIARCH})

# Headers, libraries and CMake packages come from the folder alone; the programs that run during
# the build (pkg-config) from the build machine.
set(CMAKE_FIND_ROOT_PATH ${TRELLIUM_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR}
    "${TRELLIUM_CROSS_SYSROOT}/usr/lib/${TRELLIUM_CROSS_MULTIARCH}/pkgconfig:${TRELLIUM_CROSS_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${TRELLIUM_CROSS_SYSROOT})

# The libraries that those the build links load in turn are found in the folder too.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT
        "-Wl,-rpath-link,${TRELLIUM_CROSS_SYSROOT}/usr/lib/${TRELLIUM_CROSS_MULTIARCH}:${TRELLIUM_CROSS_SYSROOT}/lib/${TRELLIUM_CROSS_MULTIARCH}")
endforeach()
