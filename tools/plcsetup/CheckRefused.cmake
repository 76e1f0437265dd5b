# Runs the catalogue tool on one broken source and passes when the tool fails as the
# source's first line says: "# refused at line N: words" (the file, the line and the
# words), or "# refused: words" for a rule of the whole catalogue.
file(STRINGS ${SOURCE} first_line LIMIT_COUNT 1)
if(first_line MATCHES "^# refused at line ([0-9]+): (.*)$")
  set(where "${SOURCE}:${CMAKE_MATCH_1}: ")
  set(words "${CMAKE_MATCH_2}")
elseif(first_line MATCHES "^# refused: (.*)$")
  set(where "")
  set(words "${CMAKE_MATCH_1}")
else()
  message(FATAL_ERROR "${SOURCE} does not say how it is refused")
endif()
execute_process(COMMAND ${TOOL} ${OUTPUT} ${SOURCE}
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${SOURCE} was accepted")
endif()
foreach(expected "${where}" "${words}")
  string(FIND "${errors}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${expected}\", got: ${errors}")
  endif()
endforeach()
