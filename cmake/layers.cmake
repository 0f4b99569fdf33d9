# Which target of the product may use which: the one list of the layers. A target names here
# every target of the product that it links directly, and only those; it may include the public
# headers of those and of everything they use in turn, never a header that is private to another
# target. The build checks this list against the links of every target when it is configured
# (below), and tests/structure/check_layers.py checks every include against it. Dependencies
# point down only: the list is in order from the ground up, and a target names only targets
# above it in the list.
set(TRELLIUM_LAYERS
    # the ground
    "trellium_calendar:"
    "trellium_text:"
    # the days-off table and the formats that fill it
    "trellium_days_off_table: trellium_calendar trellium_text"
    "trellium_days_off_csv: trellium_days_off_table trellium_calendar trellium_text"
    "trellium_days_off_icalendar: trellium_days_off_csv trellium_days_off_table trellium_calendar trellium_text"
    "trellium_days_off_rules: trellium_calendar trellium_text"
    # the work-day library, the client side that opens it by name, the functions of the
    # database extensions
    "trellium_interface: trellium_calendar"
    "trellium_core: trellium_interface trellium_days_off_table"
    "Trellium: trellium_core"
    "trellium_client: trellium_interface trellium_calendar"
    "trellium_work_day_functions: trellium_interface trellium_client"
    # what an entry accepts, and the calculation procedure
    "trellium_entry: trellium_calendar"
    "trellium_calculation: trellium_client trellium_entry"
    # the Qt host and the forms, on what they share of Qt without widgets
    "trellium_gui:"
    "trellium_host: trellium_interface trellium_gui trellium_days_off_table"
    "trellium_forms_common: trellium_entry trellium_host"
    "trellium_calculation_form: trellium_host trellium_forms_common trellium_calculation"
    "trellium_difference_form: trellium_host trellium_forms_common trellium_client"
    "trellium_offset_form: trellium_host trellium_forms_common trellium_client"
    "trellium_days_off_document: trellium_days_off_table trellium_days_off_csv trellium_days_off_icalendar trellium_days_off_rules trellium_gui"
    "trellium_days_off_form: trellium_days_off_document trellium_host trellium_forms_common trellium_client"
    # what users start
    "trellium: trellium_host trellium_calculation_form trellium_difference_form trellium_offset_form trellium_days_off_form"
    "workdays_parts: trellium_client trellium_calculation trellium_entry trellium_days_off_table trellium_days_off_csv trellium_days_off_icalendar trellium_days_off_rules"
    "workdays: workdays_parts"
    "trellium_calendar_files: trellium_days_off_icalendar"
    "trellium_sql: trellium_client trellium_work_day_functions trellium_days_off_table"
    "trellium_pg_calendar: trellium_calendar trellium_days_off_table trellium_text"
    "trellium_pg: trellium_pg_calendar trellium_client trellium_work_day_functions trellium_days_off_table"
)

# The targets of the product that a target links, directly: its own links and, for an interface
# target, those it hands on; generator expressions that only narrow where a link holds are
# looked through.
function(trellium_linked_targets target known result)
    get_target_property(type ${target} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(own ${target} LINK_LIBRARIES)
        if(own)
            list(APPEND links ${own})
        endif()
    endif()
    get_target_property(handed ${target} INTERFACE_LINK_LIBRARIES)
    if(handed)
        list(APPEND links ${handed})
    endif()
    set(found)
    foreach(link ${links})
        string(REGEX REPLACE "^\\$<(BUILD_INTERFACE|LINK_ONLY):(.*)>$" "\\2" link "${link}")
        if(link IN_LIST known)
            list(APPEND found ${link})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES found)
    list(SORT found)
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

# Fails the configuration when a target of the list links another than the list names, or the
# list names a target above itself; and writes the list with the folders of the targets for the
# check of the includes.
function(trellium_check_layers)
    set(known)
    foreach(entry ${TRELLIUM_LAYERS})
        string(REGEX MATCH "^[^:]+" name "${entry}")
        list(APPEND known ${name})
    endforeach()
    set(problems)
    set(json "{}")
    set(below)
    foreach(entry ${TRELLIUM_LAYERS})
        string(REGEX MATCH "^[^:]+" name "${entry}")
        string(REGEX REPLACE "^[^:]+: *" "" uses "${entry}")
        separate_arguments(uses UNIX_COMMAND "${uses}")
        foreach(use ${uses})
            if(NOT use IN_LIST below)
                list(APPEND problems "${name} uses ${use}, which is not listed below it")
            endif()
        endforeach()
        list(APPEND below ${name})
        if(NOT TARGET ${name})
            # A part that this build leaves out (the PostgreSQL extension without its server's
            # headers, the forms without Qt).
            continue()
        endif()
        trellium_linked_targets(${name} "${known}" linked)
        set(listed ${uses})
        list(SORT listed)
        if(NOT "${linked}" STREQUAL "${listed}")
            list(APPEND problems
                "${name} links [${linked}] but cmake/layers.cmake lists [${listed}]")
        endif()
        get_target_property(folder ${name} SOURCE_DIR)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
        get_target_property(sources ${name} SOURCES)
        set(files "[]")
        if(sources)
            set(i 0)
            foreach(source ${sources})
                if(source MATCHES "^\\$<")
                    continue()
                endif()
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}
                    NORMALIZE)
                file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
                string(JSON files SET "${files}" ${i} "\"${source}\"")
                math(EXPR i "${i} + 1")
            endforeach()
        endif()
        set(used "[]")
        set(i 0)
        foreach(use ${uses})
            string(JSON used SET "${used}" ${i} "\"${use}\"")
            math(EXPR i "${i} + 1")
        endforeach()
        # The folders of its public headers, as the build sees them.
        get_target_property(dirs ${name} INTERFACE_INCLUDE_DIRECTORIES)
        set(public "[]")
        set(i 0)
        foreach(dir ${dirs})
            string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" dir "${dir}")
            if(dir MATCHES "^\\$<" OR NOT dir MATCHES "^${PROJECT_SOURCE_DIR}/")
                continue()
            endif()
            file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
            string(JSON public SET "${public}" ${i} "\"${dir}\"")
            math(EXPR i "${i} + 1")
        endforeach()
        string(JSON json SET "${json}" ${name} "{\"folder\": \"${folder}\", \"uses\": ${used}, \
\"sources\": ${files}, \"public\": ${public}}")
    endforeach()
    if(problems)
        list(JOIN problems "\n  " text)
        message(FATAL_ERROR "The links of the targets do not match the layers:\n  ${text}")
    endif()
    file(WRITE ${PROJECT_BINARY_DIR}/layers.json "${json}\n")
endfunction()
