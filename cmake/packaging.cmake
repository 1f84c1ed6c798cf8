# Install layouts and CPack packages. Three layouts share the binary:
#   cmake --install          bin/tovek, the manual, the bash completion
#   the Debian package       the same under /usr, the manual gzipped, the
#                            copyright and Debian changelog in doc/tovek
#   the portable archive     one folder: tovek, tovek.1, the bash completion
#                            (tovek-completion.bash), README.md, LICENSE
# The manual and the completion are the ones the build writes from the
# command line's tables (TOVEK_MANUAL, TOVEK_COMPLETION).
# The package and archive parts are left out of a plain install.
# On Windows a fourth: the zip, one folder with tovek.exe, the manual as
# text, README.md and LICENSE.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME tovek)
set(CPACK_PACKAGE_VENDOR "Tovek contributors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/cpack_generators.cmake)
set(CPACK_TOVEK_BUILD_DIR ${CMAKE_BINARY_DIR})

if(WIN32)
  # The manual rendered as plain UTF-8 text, for any text editor.
  find_program(GROFF_PROGRAM groff REQUIRED)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tovek.txt
    COMMAND ${GROFF_PROGRAM} -man -Tutf8 -P-cbou ${TOVEK_MANUAL} > ${CMAKE_BINARY_DIR}/tovek.txt
    DEPENDS ${TOVEK_MANUAL}
    VERBATIM)
  add_custom_target(tovek_manual_text ALL DEPENDS ${CMAKE_BINARY_DIR}/tovek.txt)
  # The manual is made by the docs target: built after it, this target never
  # makes it a second time in parallel.
  add_dependencies(tovek_manual_text tovek_generated_docs)
  install(TARGETS tovek RUNTIME DESTINATION . COMPONENT portable)
  install(FILES ${CMAKE_BINARY_DIR}/tovek.txt README.md LICENSE DESTINATION . COMPONENT portable)
  set(CPACK_TOVEK_PORTABLE_NAME tovek-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
  include(CPack)
  return()
endif()

set(TOVEK_MAINTAINER "Tovek contributors <maintainers@tovek.invalid>")

install(TARGETS tovek RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${TOVEK_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
install(FILES ${TOVEK_COMPLETION}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT completion)

# Debian wants documentation compressed with -9 and no timestamp (-n), so
# the package is the same whenever it is built.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(tovek_gz ${CMAKE_BINARY_DIR}/package-files)
add_custom_command(
  OUTPUT ${tovek_gz}/tovek.1.gz ${tovek_gz}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${tovek_gz}
  COMMAND ${GZIP_PROGRAM} -9nc ${TOVEK_MANUAL} > ${tovek_gz}/tovek.1.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/debian/changelog > ${tovek_gz}/changelog.Debian.gz
  DEPENDS ${TOVEK_MANUAL} ${CMAKE_SOURCE_DIR}/debian/changelog
  VERBATIM)
add_custom_target(tovek_package_files ALL
  DEPENDS ${tovek_gz}/tovek.1.gz ${tovek_gz}/changelog.Debian.gz)
# The manual is written once, by its own target, before it is compressed.
add_dependencies(tovek_package_files tovek_generated_docs)

install(FILES ${tovek_gz}/tovek.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${tovek_gz}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES LICENSE RENAME copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

install(TARGETS ${TOVEK_PORTABLE_PROGRAM} RUNTIME DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${TOVEK_MANUAL} README.md LICENSE DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${TOVEK_COMPLETION} RENAME tovek-completion.bash DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HF antenna design calculator for radio amateurs")
set(CPACK_PACKAGE_DESCRIPTION
"Tovek is an interactive calculator for radio amateurs who build antennas
for the HF bands (below 30 MHz). It runs in a colour text terminal as an
80 x 25 page: pick one of fourteen antenna designs (Zepp, collinear, W8JK,
curtains, Bruce, Sterba, ZL-Special, quad, log-periodic, Yagis, rhombic,
loaded vertical) to see it drawn with every wire length in feet and metres,
or one of five calculators (sunrise and sunset, L C F resonance, solar flux
and sunspot number, quarter-wave matching section, transmission lines).
Every design and calculator is also a command with text or JSON output,
and each design can be written as a NEC-2 model.")
set(CPACK_TOVEK_PORTABLE_NAME tovek-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TOVEK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build names its target's architecture (its toolchain file says
# which); dpkg-shlibdeps is then run with DEB_HOST_ARCH set to it.
if(TOVEK_DEB_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TOVEK_DEB_ARCH})
endif()
# `tovek nec --summary` runs it; everything else works without.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS nec2c)

include(CPack)
