# cmake -DHOME_FOLDER=dir -DPROGRAMS="a;b" -P runByHand.cmake
# Runs each program as a person would, with HOME (and nothing else of XDG) at HOME_FOLDER,
# which holds a user's database folder and cipher key; fails when a program fails or when
# anything in that home changed.
file(REMOVE_RECURSE ${HOME_FOLDER})
set(database ${HOME_FOLDER}/Documents/Corvane/auctions.vdb)
set(key ${HOME_FOLDER}/.config/Corvane/cipherkey)
file(WRITE ${database} "the user's database")
file(WRITE ${key} "the user's key")
file(GLOB_RECURSE before LIST_DIRECTORIES true RELATIVE ${HOME_FOLDER} ${HOME_FOLDER}/*)

foreach(program ${PROGRAMS})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME
      --unset=XDG_CACHE_HOME --unset=XDG_STATE_HOME HOME=${HOME_FOLDER}
      QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ${program}
    RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} failed: ${result}")
  endif()
endforeach()

file(GLOB_RECURSE after LIST_DIRECTORIES true RELATIVE ${HOME_FOLDER} ${HOME_FOLDER}/*)
set(databaseText "")
set(keyText "")
if(EXISTS ${database} AND EXISTS ${key})
  file(READ ${database} databaseText)
  file(READ ${key} keyText)
endif()
if(NOT before STREQUAL after OR NOT databaseText STREQUAL "the user's database"
   OR NOT keyText STREQUAL "the user's key")
  message(FATAL_ERROR "a test program changed the home: before [${before}] after [${after}]")
endif()
file(REMOVE_RECURSE ${HOME_FOLDER})
