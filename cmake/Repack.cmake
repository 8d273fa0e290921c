# Run by CPack after it has built the packages. CPack 3.25 writes each package as it finds its
# staging tree: the modes the umask gave the folders, the times the files were installed at, and,
# in the -dbgsym package, checksums of the absolute paths of its staging folder, so that dpkg and
# lintian find none of its files. Every package is rebuilt here as Debian's own tools make one,
# so that the same source gives the same bytes wherever, whenever and by whom it is built:
# checksums of the paths it installs, folders 0755, programs 0755 and other files 0644, every
# time SOURCE_DATE_EPOCH, owned by root, its members in name order (dpkg-deb sorts them and takes
# the archive's own times from SOURCE_DATE_EPOCH). The -dbgsym package's documentation folder
# is a link to the program package's, which holds the copyright, and it names the program
# package as its source.

set(epoch "${CPACK_CALENDAR_SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "Repack.cmake: no SOURCE_DATE_EPOCH to date the packages with")
endif()

# calendar_checksums(ROOT): DEBIAN/md5sums of the files under ROOT/usr, as dh_md5sums lists them.
function(calendar_checksums root)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/usr/*")
    set(sums "")
    foreach(file IN LISTS files)
        if(NOT IS_SYMLINK "${root}/${file}")
            file(MD5 "${root}/${file}" sum)
            string(APPEND sums "${sum}  ${file}\n")
        endif()
    endforeach()
    file(WRITE "${root}/DEBIAN/md5sums" "${sums}")
endfunction()

# calendar_normalise_modes(ROOT): the modes a umask of 022 gives, whatever the builder's was.
function(calendar_normalise_modes root)
    set(data OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    set(program ${data} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
    file(CHMOD "${root}" PERMISSIONS ${program})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
    foreach(entry IN LISTS entries)
        if(IS_SYMLINK "${entry}")
            continue()
        elseif(IS_DIRECTORY "${entry}" OR entry MATCHES "/usr/s?bin/[^/]+$")
            file(CHMOD "${entry}" PERMISSIONS ${program})
        else()
            file(CHMOD "${entry}" PERMISSIONS ${data})
        endif()
    endforeach()
endfunction()

# calendar_as_debug_package(ROOT PROGRAM_PACKAGE): ROOT's control and links as dh_strip makes them.
function(calendar_as_debug_package root program_package)
    # Built from the same source as the program package, as lintian checks the link below with.
    file(READ "${root}/DEBIAN/control" control)
    string(REGEX REPLACE "\nPackage: ([^\n]*)\n" "\nPackage: \\1\nSource: ${program_package}\n"
           control "\n${control}")
    string(SUBSTRING "${control}" 1 -1 control)
    file(WRITE "${root}/DEBIAN/control" "${control}")

    file(MAKE_DIRECTORY "${root}/usr/share/doc")
    file(CREATE_LINK ${program_package} "${root}/usr/share/doc/${program_package}-dbgsym" SYMBOLIC)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.d?deb$")
        continue()
    endif()
    set(root "${package}.root")
    file(REMOVE_RECURSE "${root}")
    execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${root}"
                    COMMAND_ERROR_IS_FATAL ANY)

    if(package MATCHES "/([^/_]+)-dbgsym_[^/]*\\.ddeb$")
        calendar_as_debug_package("${root}" ${CMAKE_MATCH_1})
    endif()
    calendar_checksums("${root}")
    calendar_normalise_modes("${root}")
    execute_process(COMMAND find "${root}" -exec touch --no-dereference --date=@${epoch} {} +
                    COMMAND_ERROR_IS_FATAL ANY)

    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
                            dpkg-deb --root-owner-group --build "${root}" "${package}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${root}")
endforeach()
