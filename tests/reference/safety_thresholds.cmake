# Tests of the approval thresholds window.
zev_add_test(tst_safety_thresholds_window SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/safety_thresholds_window_tests.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/doctor_hospital_fixture.h
             LIBS zev_reference zev_shell SQLite::SQLite3)
target_include_directories(tst_safety_thresholds_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../app ${CMAKE_CURRENT_SOURCE_DIR}/../ui)
