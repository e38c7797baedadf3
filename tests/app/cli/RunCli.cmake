# Runs the real binary with ARGS in a fresh data directory, which is also its working directory (so a
# script's screenshots land there), and checks its exit code and output.
# -DBINARY=… -DDATA_DIR=… -DARGS="a;b" -DEXPECT_CODE=N -DEXPECT_OUTPUT=regex
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(COMMAND "${BINARY}" --data-dir "${DATA_DIR}" ${ARGS}
                WORKING_DIRECTORY "${DATA_DIR}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match '${EXPECT_OUTPUT}'\nstdout:\n${out}\nstderr:\n${err}")
endif()
