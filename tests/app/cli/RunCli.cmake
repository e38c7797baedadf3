# Runs the real binary with ARGS in a fresh data directory, which is also its working directory (so a
# script's screenshots land there), and checks its exit code and output.
# -DBINARY=… -DDATA_DIR=… -DARGS="a;b" -DEXPECT_CODE=N -DEXPECT_OUTPUT=regex
# With -DCHECK_STDERR=ON also -DEXPECT_STDERR=line: the first line of standard error, exactly (empty for
# none); a usage error (code 2) must then leave standard output empty.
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
if(CHECK_STDERR)
  string(FIND "${err}" "\n" newline)
  if(newline EQUAL -1)
    set(first "${err}")
  else()
    string(SUBSTRING "${err}" 0 ${newline} first)
  endif()
  if(NOT first STREQUAL "${EXPECT_STDERR}")
    message(FATAL_ERROR "first line of stderr is '${first}', expected '${EXPECT_STDERR}'\nstdout:\n${out}\n"
                        "stderr:\n${err}")
  endif()
  if(code EQUAL 2 AND NOT out STREQUAL "")
    message(FATAL_ERROR "a usage error wrote to stdout:\n${out}")
  endif()
endif()
# With -DEXPECT_PNG=glob: a file in DATA_DIR matching it must be there and be a PNG.
if(EXPECT_PNG)
  file(GLOB pictures "${DATA_DIR}/${EXPECT_PNG}")
  if(NOT pictures)
    message(FATAL_ERROR "no ${EXPECT_PNG} in ${DATA_DIR}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  list(GET pictures 0 picture)
  file(READ "${picture}" signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${picture} is not a PNG (it starts with ${signature})")
  endif()
endif()
