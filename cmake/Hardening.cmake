# Hardened as Debian builds its own packages (dpkg-buildflags with hardening=+all on bookworm):
# a stack protector, checked string and memory functions, a read-only relocation table bound at
# start, and a position-independent program that the loader can place anywhere.

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# _FORTIFY_SOURCE needs the optimiser; without it glibc only warns that it does nothing.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# As dpkg-buildflags' reproducible feature does: the source and build folders' paths are mapped
# out of file names the compiler writes (debug data, __FILE__), so that where the tree was built
# leaves no trace. The build folder is named last, since it may lie inside the source folder and
# the last matching map wins; generated sources (moc, rcc) live under it.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=./build")
