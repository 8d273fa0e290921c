# The program as users and distributions meet it: its command line, and its Debian packages.

calendar_test(commandline_test)
target_compile_definitions(commandline_test PRIVATE
                           CALENDAR_PROGRAM="$<TARGET_FILE:the-calendar>"
                           CALENDAR_VERSION="${PROJECT_VERSION}")
add_dependencies(commandline_test the-calendar)
set_tests_properties(commandline_test PROPERTIES TIMEOUT 300)

# Builds the packages and lints them; the packages are built from the plain build only.
if(NOT CALENDAR_SANITIZE)
    add_test(NAME package_check
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package_check.sh ${PROJECT_BINARY_DIR}
                     ${CALENDAR_APP_ID})
    set_tests_properties(package_check PROPERTIES TIMEOUT 600)
endif()
