# What every Linux cross build shares; the target's own file sets
#   tovek_triplet           the GNU name of the cross compiler and its folders
#   CMAKE_SYSTEM_PROCESSOR  as `uname -m` says on the target (the archive's name)
#   TOVEK_DEB_ARCH          the Debian architecture of the package
#   tovek_qemu              the user-mode emulator that runs the target's programs
#   tovek_cxx_flags         (if any) what its compiler needs besides
# and includes this one. The compiler is Debian's cross compiler; libraries of
# the target come from its multiarch packages (libstdc++6:<arch>), found in the
# architecture's own library folder. Built tools run under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${tovek_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${tovek_triplet})
set(CMAKE_CROSSCOMPILING_EMULATOR ${tovek_qemu} -L /usr/${tovek_triplet})
# The compiler's notes that a type is passed as an older compiler did not:
# every part of the program is built by this one compiler.
set(CMAKE_CXX_FLAGS_INIT "${tovek_cxx_flags} -Wno-psabi")
