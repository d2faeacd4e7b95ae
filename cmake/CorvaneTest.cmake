# corvane_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [REALTIME])
# Builds one QtTest executable and registers it with ctest on the offscreen platform,
# with HOME pointing at a fresh folder of its own so no test touches the user's Documents.
# REALTIME labels a program whose checks race real time (a time-out against a reply, a
# window's own timer): the one kind that scripts/run-tests runs a second time after a failure.
function(corvane_add_test)
  cmake_parse_arguments(T "REALTIME" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  corvane_warnings(${T_NAME})
  set(home ${CMAKE_BINARY_DIR}/testhome/${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${CMAKE_COMMAND} -E env
    QT_QPA_PLATFORM=offscreen HOME=${home} XDG_CONFIG_HOME=${home}/.config
    XDG_DOCUMENTS_DIR=${home}/Documents
    ASAN_OPTIONS=detect_leaks=0
    $<TARGET_FILE:${T_NAME}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_REALTIME)
    set_tests_properties(${T_NAME} PROPERTIES LABELS realtime)
  endif()
  file(REMOVE_RECURSE ${home})
  file(MAKE_DIRECTORY ${home}/Documents)
endfunction()
