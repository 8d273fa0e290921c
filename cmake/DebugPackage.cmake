# Run by CPack after it has built the packages. CPack 3.25 writes the -dbgsym package's md5sums
# with the absolute paths of its staging directory, so dpkg and lintian find none of the files.
# The package is rebuilt here as Debian's own tools make one: checksums of the paths it installs,
# its documentation directory a link to the program package's, which holds the copyright, and
# the program package named as its source.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "/([^/_]+)-dbgsym_[^/]*\\.ddeb$")
        continue()
    endif()
    set(program_package ${CMAKE_MATCH_1})
    set(root "${package}.root")
    file(REMOVE_RECURSE "${root}")
    execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${root}" COMMAND_ERROR_IS_FATAL ANY)

    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/usr/*")
    set(sums "")
    foreach(file IN LISTS files)
        file(MD5 "${root}/${file}" sum)
        string(APPEND sums "${sum}  ${file}\n")
    endforeach()
    file(WRITE "${root}/DEBIAN/md5sums" "${sums}")
    # Debian ships debug files as data, not as programs.
    foreach(file IN LISTS files)
        file(CHMOD "${root}/${file}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endforeach()
    # Built from the same source as the program package, as lintian checks the link above with.
    file(READ "${root}/DEBIAN/control" control)
    string(REGEX REPLACE "\nPackage: ([^\n]*)\n" "\nPackage: \\1\nSource: ${program_package}\n"
           control "\n${control}")
    string(SUBSTRING "${control}" 1 -1 control)
    file(WRITE "${root}/DEBIAN/control" "${control}")

    file(MAKE_DIRECTORY "${root}/usr/share/doc")
    file(CREATE_LINK ${program_package} "${root}/usr/share/doc/${program_package}-dbgsym" SYMBOLIC)
    execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${package}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${root}")
endforeach()
