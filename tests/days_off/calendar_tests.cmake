# iCalendar files and holiday rules: what they give on small fixture files, the problems they
# name, a written calendar read back, and the rule files shipped in examples/rules.
add_executable(calendar_tests
    ${CMAKE_CURRENT_LIST_DIR}/icalendar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/holiday_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/published_holidays_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/added_days_test.cpp
)
target_link_libraries(calendar_tests PRIVATE
    trellium_days_off trellium_test_support GTest::gtest_main)
target_compile_definitions(calendar_tests PRIVATE
    CALENDAR_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures"
    EXAMPLES="${PROJECT_SOURCE_DIR}/examples")
gtest_discover_tests(calendar_tests)
