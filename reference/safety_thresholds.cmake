# The approval thresholds window TF_TanimOnayEsik.
list(APPEND ZEV_REFERENCE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/safety_thresholds_window.cpp ${CMAKE_CURRENT_LIST_DIR}/safety_thresholds_window.h
  ${CMAKE_CURRENT_LIST_DIR}/safety_thresholds_registration.cpp ${CMAKE_CURRENT_LIST_DIR}/safety_thresholds_registration.h)
