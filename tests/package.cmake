# The program as users and distributions meet it: its command line, its Debian packages, and its
# window on a Wayland desktop.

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

    # Two builds of the packages from two copies of the source, which must give the same bytes.
    # Each build takes every core, so nothing else runs meanwhile: the timed waits of other tests
    # would starve.
    add_test(NAME package_reproducible
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package_reproducible.sh ${PROJECT_SOURCE_DIR})
    set_tests_properties(package_reproducible PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

    # Natively on Wayland, in a headless sway, against the same window on X11.
    add_test(NAME wayland_session_test
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-wayland $<TARGET_FILE:the-calendar>
                     ${CALENDAR_APP_ID})
    set_tests_properties(wayland_session_test PROPERTIES
                         ENVIRONMENT "${CALENDAR_TEST_ENV};QT_QPA_PLATFORM=xcb" TIMEOUT 180)

    # What the package installs, under headless GNOME Shell and KWin, against the window on X11.
    # Alone: two compositors drawing in software would starve other tests' timed waits.
    add_test(NAME desktops_test
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktops_test.sh ${PROJECT_BINARY_DIR})
    set_tests_properties(desktops_test PROPERTIES ENVIRONMENT "${CALENDAR_TEST_ENV}"
                         SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 900)

    # What Orca says on GNOME Shell 48, natively on Wayland and through XWayland, each in a
    # session with a home and runtime folder of its own; skipped (77) on older shells and
    # without Orca. Alone, for the same reason as desktops_test.
    add_test(NAME orca_gnome_test
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-orca-gnome $<TARGET_FILE:the-calendar>)
    set_tests_properties(orca_gnome_test PROPERTIES ENVIRONMENT "${CALENDAR_TEST_ENV}"
                         SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 600)
endif()
