# cmake -DFUZZER=... -DSEEDS=... -DDICTIONARY=... -DWORK=... -DRUNS=... -P smoke.cmake
# Replays every seed and regression input, then fuzzes RUNS times with a fixed seed. New inputs
# go to a fresh folder under WORK, never into the repository's corpus.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
set(options -runs=${RUNS} -seed=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix=${WORK}/artifacts/)
if(EXISTS ${DICTIONARY})
    list(APPEND options -dict=${DICTIONARY})
endif()
execute_process(COMMAND ${FUZZER} ${options} ${WORK}/corpus ${SEEDS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${WORK}/artifacts")
endif()
