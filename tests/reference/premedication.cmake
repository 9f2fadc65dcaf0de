# Tests of the premedication window, and the program that takes its screenshots.
zev_add_test(tst_premedication_rules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/premedication_rules_tests.cpp
  LIBS zev_reference)
foreach(part window save menu)
  zev_add_test(tst_premedication_${part}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/premedication_${part}_tests.cpp ${CMAKE_CURRENT_LIST_DIR}/premedication_fixture.h
    LIBS zev_reference zev_shell SQLite::SQLite3)
  target_include_directories(tst_premedication_${part} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../app)
endforeach()

# premedication_screenshots OUTPUT_DIR: PNGs of the window in both modes (run under xvfb-run).
add_executable(premedication_screenshots ${CMAKE_CURRENT_LIST_DIR}/premedication_screenshots.cpp)
target_include_directories(premedication_screenshots PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../app)
target_link_libraries(premedication_screenshots PRIVATE zev_testsupport zev_reference zev_shell SQLite::SQLite3 Qt6::Test)

# The premedication window on the server engine too.
zev_run_on_server(tst_premedication_window)
zev_run_on_server(tst_premedication_save)
