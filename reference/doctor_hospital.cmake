# The doctor and hospital definition windows.
list(APPEND ZEV_REFERENCE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/doctor_hospital_frame.cpp ${CMAKE_CURRENT_LIST_DIR}/doctor_hospital_frame.h
  ${CMAKE_CURRENT_LIST_DIR}/doctor_window.cpp ${CMAKE_CURRENT_LIST_DIR}/doctor_window.h
  ${CMAKE_CURRENT_LIST_DIR}/hospital_window.cpp ${CMAKE_CURRENT_LIST_DIR}/hospital_window.h
  ${CMAKE_CURRENT_LIST_DIR}/doctor_hospital_registration.cpp ${CMAKE_CURRENT_LIST_DIR}/doctor_hospital_registration.h)
