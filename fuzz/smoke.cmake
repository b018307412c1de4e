# cmake -DFUZZER=... -DSEEDS=... -DDICTIONARY=... -DWORK=... -DRUNS=... [-DMAX_LEN=...]
#     -P smoke.cmake
# Replays every seed and regression input whole, then fuzzes RUNS times from them with a fixed
# seed (inputs cut to MAX_LEN bytes when given). New inputs go to a fresh folder under WORK, never
# into the repository's corpus.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
set(common -timeout=10 -rss_limit_mb=2048 -artifact_prefix=${WORK}/artifacts/)

file(GLOB inputs ${SEEDS}/*)
execute_process(COMMAND ${FUZZER} ${common} ${inputs} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed on a corpus input (${result})")
endif()

set(options -runs=${RUNS} -seed=1 -print_final_stats=1)
if(EXISTS ${DICTIONARY})
    list(APPEND options -dict=${DICTIONARY})
endif()
if(MAX_LEN)
    list(APPEND options -max_len=${MAX_LEN})
endif()
execute_process(COMMAND ${FUZZER} ${common} ${options} ${WORK}/corpus ${SEEDS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${WORK}/artifacts")
endif()
