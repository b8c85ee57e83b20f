# cmake -DSRC=<src> -DTABLE=<table> -DSCRATCH=<dir> -DFILE=<file under src>
#       -DINCLUDE=<header> -DEXPECT=<text> -P ProveLayers.cmake
#
# Shows that the layer check bites: copies src/ to a scratch folder, adds one
# include that breaks a rule to FILE, and passes only when the check then
# fails with EXPECT in its message.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${SCRATCH})
file(COPY ${SRC}/ DESTINATION ${SCRATCH})
file(APPEND ${SCRATCH}/${FILE} "\n#include \"${INCLUDE}\"\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSRC=${SCRATCH} -DTABLE=${TABLE} -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
file(REMOVE_RECURSE ${SCRATCH})
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed with ${INCLUDE} included from src/${FILE}")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the layer check failed, but not with \"${EXPECT}\":\n${err}")
endif()
