# Tests of the doctor and hospital definition windows.
set(_zev_dh_includes ${CMAKE_CURRENT_SOURCE_DIR}/../app ${CMAKE_CURRENT_SOURCE_DIR}/../ui)
foreach(t doctor_window hospital_window doctor_hospital_menu doctor_first_run)
  zev_add_test(tst_${t} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${t}_tests.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/doctor_hospital_fixture.h
               LIBS zev_reference zev_shell SQLite::SQLite3)
  target_include_directories(tst_${t} PRIVATE ${_zev_dh_includes})
endforeach()

# Pictures of the windows for looking at them (not a test; run under xvfb-run, see its source).
add_executable(tst_doctor_hospital_screenshots ${CMAKE_CURRENT_SOURCE_DIR}/doctor_hospital_screenshots.cpp)
target_include_directories(tst_doctor_hospital_screenshots PRIVATE ${_zev_dh_includes})
target_link_libraries(tst_doctor_hospital_screenshots PRIVATE zev_reference zev_shell zev_testsupport Qt6::Test SQLite::SQLite3)

# The definition windows on the server engine too.
zev_run_on_server(tst_doctor_window)
zev_run_on_server(tst_hospital_window)
