# Runs the message-name generator on a block of its own and compares the header it writes with
# the one written out by hand. Run with -DGENERATOR=... -DFIXTURE=... -DEXPECTED=... -DOUTPUT=...
file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${FIXTURE}" "${OUTPUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_message_ids failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}" "${EXPECTED}" RESULT_VARIABLE differ)
if(differ)
  file(READ "${OUTPUT}" written)
  message(FATAL_ERROR "the names differ from ${EXPECTED}:\n${written}")
endif()
