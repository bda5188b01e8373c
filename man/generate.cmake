# cmake -DKXCTL=... -DPAGE_IN=... -DPAGE=... -DCOMPLETION=... -P generate.cmake: kxctl's
# man page with its own sections in place of the line that names them, and its bash completion.
execute_process(COMMAND ${KXCTL} help --roff OUTPUT_VARIABLE commands RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kxctl help --roff: ${status}")
endif()
file(READ ${PAGE_IN} page)
string(REPLACE ".\\\" kxctl help --roff\n" "${commands}" page "${page}")
file(WRITE ${PAGE} "${page}")
execute_process(COMMAND ${KXCTL} completion bash OUTPUT_FILE ${COMPLETION} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kxctl completion bash: ${status}")
endif()
