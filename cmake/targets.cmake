# How the targets of the tree are made.

# A part that is linked into the shared library or into a module that another program loads:
# nothing but the entry points may show there, and with GCC nothing is marked unique, so that
# closing the last handle really unloads the code.
function(trellium_hidden target)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-gnu-unique>)
    endif()
endfunction()

# The target's public headers are those under include/ in its folder, included by their path
# there ("trellium/days_off/table/reading.h"); every other header of the folder is its own.
function(trellium_public_headers target)
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)
endfunction()
