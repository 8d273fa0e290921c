# The documents installed with the program, and `make package`: a Debian package that installs
# with apt on a fresh Debian 12, with its debug symbols in a -dbgsym package beside it.

set(CALENDAR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
set(CALENDAR_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# calendar_gzipped(SOURCE NAME): SOURCE compressed into the build tree as NAME; sets NAME's path.
function(calendar_gzipped source name)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${output}
                       COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${output}
                               -P ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
                       DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake VERBATIM)
    set(${name} ${output} PARENT_SCOPE)
endfunction()

calendar_gzipped(${PROJECT_SOURCE_DIR}/docs/the-calendar.1 the-calendar.1.gz)
# A package whose version has no Debian revision is a native one; its changelog is changelog.gz.
calendar_gzipped(${CALENDAR_PACKAGING_DIR}/changelog changelog.gz)
add_custom_target(documents ALL DEPENDS ${the-calendar.1.gz} ${changelog.gz})

install(FILES ${the-calendar.1.gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog.gz} ${CALENDAR_PACKAGING_DIR}/copyright DESTINATION ${CALENDAR_DOC_DIR})
if(EXISTS ${CALENDAR_PACKAGING_DIR}/lintian-overrides)
    install(FILES ${CALENDAR_PACKAGING_DIR}/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${PROJECT_NAME})
endif()

# The changelog's newest entry and the manual page must be of the version being built.
file(STRINGS ${CALENDAR_PACKAGING_DIR}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: the newest entry is not ${PROJECT_VERSION}")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/the-calendar.1 title REGEX "^\\.TH ")
if(NOT title MATCHES " \"${PROJECT_NAME} ${PROJECT_VERSION}\" ")
    message(FATAL_ERROR "docs/the-calendar.1: the title line is not of ${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_CONTACT "The Calendar's makers <maintainers@the-calendar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Month-view desktop calendar for the years 1900 to 2099")
# CPack puts the summary above this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
The Calendar shows one month of one year in a small window: the day
numbers in a grid of seven columns, Sunday to Saturday, under a row of
day names. Two lists choose the month and the year, from 1900 to 2099,
and the grid follows at once. Sundays are written in red and today's
day number is highlighted.

The program keeps no files and no settings and needs no network.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries it links: the fonts its layout is drawn for and both platform plugins. X11's
# serves X11 desktops and GNOME on Wayland where Qt has no frame of GNOME's kind (Qt 6.4, through
# XWayland); Wayland's serves every other Wayland desktop, KDE's and GNOME with Qt 6.8's frame
# among them, which Qt starts on wherever the session says it is Wayland. Neither brings a desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-wayland, fonts-liberation, fonts-dejavu-core")
# The debug symbols go to the-calendar-dbgsym, which strips the program itself; stripping before
# that would leave the -dbgsym package nothing to hold.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/Repack.cmake)

# The packages' one date, as Debian's builds take it: SOURCE_DATE_EPOCH when the builder sets it,
# else the newest changelog entry's, else the last commit's. Repack.cmake dates every member with
# it. Qt's resource compiler writes each resource file's time into the program, which differs from
# checkout to checkout, unless SOURCE_DATE_EPOCH is in its environment; qt_add_resources offers no
# way to give it one, so every custom command of the build is launched with it.
set(CALENDAR_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(CALENDAR_SOURCE_DATE_EPOCH STREQUAL "")
    execute_process(COMMAND dpkg-parsechangelog -l ${CALENDAR_PACKAGING_DIR}/changelog -STimestamp
                    OUTPUT_VARIABLE CALENDAR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
endif()
if(CALENDAR_SOURCE_DATE_EPOCH STREQUAL "")
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE CALENDAR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
endif()
if(NOT CALENDAR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No SOURCE_DATE_EPOCH: set it, or install dpkg-dev to read the changelog")
endif()
set(CPACK_CALENDAR_SOURCE_DATE_EPOCH ${CALENDAR_SOURCE_DATE_EPOCH})
get_property(launcher GLOBAL PROPERTY RULE_LAUNCH_CUSTOM)
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${CALENDAR_SOURCE_DATE_EPOCH} ${launcher}")
include(CPack)
