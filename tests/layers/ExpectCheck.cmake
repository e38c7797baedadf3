# Runs CheckLayers.sh over ROOT from WORKDIR and compares its exit code and its whole output with
# EXPECT_CODE and the file EXPECT_FILE.
# -DSCRIPT=… -DROOT=… -DWORKDIR=… -DEXPECT_CODE=N -DEXPECT_FILE=…
execute_process(COMMAND bash "${SCRIPT}" "${ROOT}" WORKING_DIRECTORY "${WORKDIR}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${EXPECT_FILE}" expected)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECT_FILE}\nstdout:\n${out}\nexpected:\n${expected}\nstderr:\n${err}")
endif()
