# Holiday rules: the days they give over the years where it matters, the forms a rule may be
# written in, and the problems they name.
add_executable(calendar_tests
    ${CMAKE_CURRENT_LIST_DIR}/holiday_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/added_days_test.cpp
)
target_link_libraries(calendar_tests PRIVATE
    trellium_days_off trellium_test_support GTest::gtest_main)
gtest_discover_tests(calendar_tests)
