# Reading the table through a connection that the caller opened and owns (the SQL functions).
target_sources(trellium_days_off PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/connection_rows.cpp)
