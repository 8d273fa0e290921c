# Fails for every test that has no TIMEOUT, as CTest lists them:
#     cmake -D CTEST=ctest -D BUILD_DIR=build -P timeouts.cmake
# Without one CTest waits 10,000,000 s, so a hung test holds the whole run until CI gives up.

execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" --show-only=json-v1
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 30)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest --show-only=json-v1 in ${BUILD_DIR} failed (${status}):\n${errors}")
endif()

string(JSON count LENGTH "${listing}" tests)
if(count EQUAL 0)
    message(FATAL_ERROR "ctest lists no test in ${BUILD_DIR}")
endif()
math(EXPR last "${count} - 1")
set(untimed "")
foreach(i RANGE ${last})
    string(JSON test GET "${listing}" tests ${i})
    string(JSON name GET "${test}" name)
    set(timeout 0)
    string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
    if(NOT none)
        string(JSON entries LENGTH "${properties}")
        foreach(j RANGE ${entries})
            if(j EQUAL entries)
                break()
            endif()
            string(JSON property GET "${properties}" ${j} name)
            if(property STREQUAL "TIMEOUT")
                string(JSON timeout GET "${properties}" ${j} value)
            endif()
        endforeach()
    endif()
    if(NOT timeout GREATER 0)
        list(APPEND untimed ${name})
    endif()
endforeach()

if(untimed)
    list(JOIN untimed "\n    " names)
    message(FATAL_ERROR "tests without a TIMEOUT: give each one that fits it with "
                        "set_tests_properties(NAME PROPERTIES TIMEOUT SECONDS):\n    ${names}")
endif()
message(STATUS "all ${count} tests have a TIMEOUT")
