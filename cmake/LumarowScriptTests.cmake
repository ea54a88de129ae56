# lumarow_script_tests(PREFIX SCRIPT WORK CASES name case... ARGS arg...
#                      PROPERTIES prop value...)
# One CTest test a case of a test script: PREFIX.name runs
# `bash SCRIPT case ARGS... WORKcase`, with the properties given.
function(lumarow_script_tests prefix script work)
  cmake_parse_arguments(S "" "" "CASES;ARGS;PROPERTIES" ${ARGN})
  list(LENGTH S_CASES count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET S_CASES ${i} name)
    list(GET S_CASES ${j} case)
    add_test(NAME ${prefix}.${name} COMMAND bash ${script} ${case} ${S_ARGS} ${work}${case})
    set_tests_properties(${prefix}.${name} PROPERTIES ${S_PROPERTIES})
  endforeach()
endfunction()
