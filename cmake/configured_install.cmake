# Files that name where they are installed: the manual pages' FILES sections, the pkg-config file,
# the Debian copyright and changelog. Each is made from its template in two steps. At configure
# time the template's @VARIABLES@ are filled in; a path of the installation is written there as
# @TRELLIUM_INSTALL_PREFIX@ followed by its folder. At install time that word becomes the prefix
# being installed to (`cmake --install --prefix`, or /usr for the Debian packages), so that the
# installed file names the real path under any prefix, and never the build tree.
#
#   trellium_install_configured(TEMPLATE NAME DESTINATION COMPONENT [GZIP])
#
# installs the template, filled in, as DESTINATION/NAME (with .gz added and compressed as Debian
# ships manual pages and changelogs, with GZIP) in COMPONENT.
set(TRELLIUM_INSTALL_PREFIX_WORD "@TRELLIUM_INSTALL_PREFIX@")

function(trellium_install_configured template name destination component)
    cmake_parse_arguments(PARSE_ARGV 4 arg "GZIP" "" "")
    set(staged ${PROJECT_BINARY_DIR}/packaging/staged/${destination}/${name})
    set(installed ${PROJECT_BINARY_DIR}/packaging/installed/${destination}/${name})
    # Every other word of the template is filled in here, @TRELLIUM_INSTALL_PREFIX@ by itself.
    set(TRELLIUM_INSTALL_PREFIX ${TRELLIUM_INSTALL_PREFIX_WORD})
    configure_file(${template} ${staged} @ONLY)
    set(file ${installed})
    set(compress "")
    if(arg_GZIP)
        set(file ${installed}.gz)
        # -n: no name and no time in the header, so that two builds make the same file.
        set(compress "execute_process(COMMAND gzip -9 -n -c [[${installed}]]
            OUTPUT_FILE [[${file}]] COMMAND_ERROR_IS_FATAL ANY)")
    endif()
    install(CODE "
        file(READ [[${staged}]] trellium_text)
        string(REPLACE [[${TRELLIUM_INSTALL_PREFIX_WORD}]] \"\${CMAKE_INSTALL_PREFIX}\"
            trellium_text \"\${trellium_text}\")
        file(WRITE [[${installed}]] \"\${trellium_text}\")
        ${compress}
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES [[${file}]])"
        COMPONENT ${component})
endfunction()
