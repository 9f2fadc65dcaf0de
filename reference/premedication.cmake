# The premedication definitions window TF_Premedikasyon.
list(APPEND ZEV_REFERENCE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/premedication_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/premedication_rules.h
  ${CMAKE_CURRENT_LIST_DIR}/premedication_window.cpp ${CMAKE_CURRENT_LIST_DIR}/premedication_window.h
  ${CMAKE_CURRENT_LIST_DIR}/premedication_registration.cpp ${CMAKE_CURRENT_LIST_DIR}/premedication_registration.h)
