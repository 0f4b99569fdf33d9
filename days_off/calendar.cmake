# More ways to make the days off: holiday rules that give the days of any span of years.
target_sources(trellium_days_off PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/src/easter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/holiday_rules_read.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/holiday_rules_days.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/added_days.cpp
)
