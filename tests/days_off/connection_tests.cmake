# Reading the table through a connection that the caller owns.
add_executable(days_off_connection_tests connection_rows_test.cpp)
target_link_libraries(days_off_connection_tests PRIVATE
    trellium_days_off trellium_test_support SQLite::SQLite3 GTest::gtest_main)
gtest_discover_tests(days_off_connection_tests)
