# corvane_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [REALTIME])
# Builds one QtTest executable and registers it with ctest on the offscreen platform. Every
# test program makes its own temporary home at start (tests/support/home), run by ctest or by hand.
# REALTIME labels a program whose checks race real time (a time-out against a reply, a
# window's own timer): the one kind that scripts/run-tests runs a second time after a failure.
function(corvane_add_test)
  cmake_parse_arguments(T "REALTIME" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE testhome Qt6::Test ${T_LIBS})
  corvane_warnings(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${CMAKE_COMMAND} -E env
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
    $<TARGET_FILE:${T_NAME}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_REALTIME)
    set_tests_properties(${T_NAME} PROPERTIES LABELS realtime)
  endif()
endfunction()
