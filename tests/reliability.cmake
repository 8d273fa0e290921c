# Whole-process checks of what the program reads from outside, the system clock, the time zone and
# the locale, and of its memory use under valgrind. The scripts they run fail, rather than skip,
# when a tool they need (Xvfb, faketime, valgrind, a locale) is missing: scripts/install-deps
# provides them all.

set(CALENDAR_SCRIPTS ${PROJECT_SOURCE_DIR}/scripts)

calendar_test(startup_test fakes.h gridcheck.h testhelpers.h)
target_link_libraries(startup_test PRIVATE window)

# Starts the real window on the real clock and prints what it shows.
add_executable(startup_probe startup_probe.cpp)
target_link_libraries(startup_probe PRIVATE window Qt6::Test)

# clock_<name>: the window started with the system clock stopped by faketime at an instant given
# in UTC, in a time zone, must show the local date given last.
function(clock_check name zone instant local_date)
    add_test(NAME clock_${name}
             COMMAND ${CALENDAR_SCRIPTS}/check-clock $<TARGET_FILE:startup_probe> ${zone}
                     "${instant}" ${local_date})
    set_tests_properties(clock_${name} PROPERTIES ENVIRONMENT "${CALENDAR_TEST_ENV}" TIMEOUT 120)
endfunction()

# Dates that date code gets wrong: either side of the year list, the epochs of time_t and its
# 32-bit end, a century's leap day, the last four-digit day, and a 31st that is a Sunday in the
# sixth week row.
clock_check(1899_12_31_before_the_year_list UTC "1899-12-31 12:00:00" 31/12/1899)
clock_check(1900_01_01_first_in_the_year_list UTC "1900-01-01 00:00:00" 01/01/1900)
clock_check(1970_01_01_the_epoch UTC "1970-01-01 00:00:00" 01/01/1970)
clock_check(2000_02_29_a_century_leap_day UTC "2000-02-29 12:00:00" 29/02/2000)
clock_check(2038_01_19_past_a_32_bit_time_t UTC "2038-01-19 03:14:08" 19/01/2038)
clock_check(2099_12_31_last_in_the_year_list UTC "2099-12-31 23:59:59" 31/12/2099)
clock_check(2100_01_01_after_the_year_list UTC "2100-01-01 00:00:00" 01/01/2100)
clock_check(9999_12_31_the_last_four_digit_day UTC "9999-12-31 23:59:59" 31/12/9999)
clock_check(2026_05_31_a_31st_in_the_sixth_row UTC "2026-05-31 12:00:00" 31/05/2026)

# The local date, not UTC's: the last and first second of a year fourteen hours ahead of UTC and
# eleven hours behind it.
clock_check(kiritimati_last_second_of_2024 Pacific/Kiritimati "2024-12-31 09:59:59" 31/12/2024)
clock_check(kiritimati_midnight_2025_while_utc_is_in_2024
            Pacific/Kiritimati "2024-12-31 10:00:00" 01/01/2025)
clock_check(pago_pago_last_second_of_2024_while_utc_is_in_2025
            Pacific/Pago_Pago "2025-01-01 10:59:59" 31/12/2024)
clock_check(pago_pago_midnight_2025 Pacific/Pago_Pago "2025-01-01 11:00:00" 01/01/2025)

# Daylight-saving changes. Santiago's happen at midnight: in September the day starts at 01:00,
# in April 23:00 to 23:59:59 comes twice and the second hour still belongs to the old day.
# Havana skips its midnight in March; Berlin changes at night, after local midnight.
clock_check(santiago_last_second_before_a_skipped_midnight
            America/Santiago "2024-09-08 03:59:59" 07/09/2024)
clock_check(santiago_day_that_starts_at_one America/Santiago "2024-09-08 04:00:00" 08/09/2024)
clock_check(santiago_first_23_59_59 America/Santiago "2024-04-07 02:59:59" 06/04/2024)
clock_check(santiago_clocks_back_to_23_00 America/Santiago "2024-04-07 03:00:00" 06/04/2024)
clock_check(santiago_second_23_59_59 America/Santiago "2024-04-07 03:59:59" 06/04/2024)
clock_check(santiago_midnight_after_the_repeated_hour
            America/Santiago "2024-04-07 04:00:00" 07/04/2024)
clock_check(havana_last_second_before_a_skipped_midnight
            America/Havana "2024-03-10 04:59:59" 09/03/2024)
clock_check(havana_day_that_starts_at_one America/Havana "2024-03-10 05:00:00" 10/03/2024)
clock_check(berlin_last_second_before_summer_time Europe/Berlin "2024-03-30 22:59:59" 30/03/2024)
clock_check(berlin_midnight_of_the_change_to_summer_time
            Europe/Berlin "2024-03-30 23:00:00" 31/03/2024)
clock_check(berlin_first_second_of_summer_time Europe/Berlin "2024-03-31 01:00:00" 31/03/2024)
clock_check(berlin_last_second_before_winter_time Europe/Berlin "2024-10-26 21:59:59" 26/10/2024)
clock_check(berlin_midnight_of_the_change_to_winter_time
            Europe/Berlin "2024-10-26 22:00:00" 27/10/2024)
clock_check(berlin_first_second_of_winter_time Europe/Berlin "2024-10-27 01:00:00" 27/10/2024)

# locale_<tag>_*: the suites and a start-up in a locale each, with LANG and LC_ALL set by
# scripts/in-locale, which fails when the locale is not installed. The texts must not change.
foreach(locale IN ITEMS C de_DE.UTF-8 ar_EG.UTF-8 ja_JP.UTF-8)
    string(REGEX REPLACE "\\..*" "" tag ${locale})
    foreach(suite IN ITEMS calendar_test window_test startup_test)
        add_test(NAME locale_${tag}_${suite}
                 COMMAND ${CALENDAR_SCRIPTS}/in-locale ${locale} $<TARGET_FILE:${suite}>)
    endforeach()
    add_test(NAME locale_${tag}_startup
             COMMAND ${CALENDAR_SCRIPTS}/in-locale ${locale} ${CALENDAR_SCRIPTS}/check-clock
                     $<TARGET_FILE:startup_probe> UTC "2024-11-05 12:00:00" 05/11/2024)
    set_tests_properties(locale_${tag}_calendar_test locale_${tag}_window_test
                         locale_${tag}_startup_test locale_${tag}_startup
                         PROPERTIES ENVIRONMENT "${CALENDAR_TEST_ENV}" TIMEOUT ${CALENDAR_SUITE_TIMEOUT})
endforeach()

# memcheck_*: valgrind over a start-up that paints and then browses with the lists, the mouse and
# the keys, and over the hostile start-ups. Valgrind cannot run the sanitizers' binaries.
if(NOT CALENDAR_SANITIZE)
    add_test(NAME memcheck_startup_probe_browsing
             COMMAND ${CALENDAR_SCRIPTS}/check-memory $<TARGET_FILE:startup_probe> --browse)
    add_test(NAME memcheck_startup_test
             COMMAND ${CALENDAR_SCRIPTS}/check-memory $<TARGET_FILE:startup_test>)
    set_tests_properties(memcheck_startup_probe_browsing memcheck_startup_test
                         PROPERTIES ENVIRONMENT "${CALENDAR_TEST_ENV}" TIMEOUT 300)
endif()
