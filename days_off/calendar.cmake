# More ways to make the days off: iCalendar files read and written through libical, and holiday
# rules that give the days of any span of years.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ICAL REQUIRED IMPORTED_TARGET libical)

target_sources(trellium_days_off PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/src/icalendar_read.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/icalendar_write.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/easter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/holiday_rules_read.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/holiday_rules_days.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/added_days.cpp
)
target_link_libraries(trellium_days_off PRIVATE PkgConfig::ICAL)
