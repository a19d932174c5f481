# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# makes of it (scripts/package.sh). Paths are relative to the prefix, so an
# installed tree can be moved.
include(CMakePackageConfigHelpers)

set(VELOMUX_SHARE ${CMAKE_INSTALL_DATADIR}/velomux-wizard)
set(VELOMUX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VelomuxWizard)

install(TARGETS velomux-wizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS velomux_base velomux_framework velomux_wizard EXPORT VelomuxWizardTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velomux)

# The CMake package hosts find: VelomuxWizard::Wizard (the plug-in, with the
# two libraries it derives from), VelomuxWizard::Base, VelomuxWizard::Framework.
install(EXPORT VelomuxWizardTargets NAMESPACE VelomuxWizard:: DESTINATION ${VELOMUX_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VelomuxWizardConfig.cmake.in
  ${CMAKE_BINARY_DIR}/VelomuxWizardConfig.cmake INSTALL_DESTINATION ${VELOMUX_CMAKE_DIR})
# Before 1.0 a minor release may change the interface.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VelomuxWizardConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VelomuxWizardConfig.cmake
              ${CMAKE_BINARY_DIR}/VelomuxWizardConfigVersion.cmake
        DESTINATION ${VELOMUX_CMAKE_DIR})

# Laid out as in the repository, so the README's links hold. Whole folders:
# whatever docs/ holds (the JSON Schemas too) goes along.
install(FILES README.md LICENSE DESTINATION ${VELOMUX_SHARE})
install(DIRECTORY docs examples DESTINATION ${VELOMUX_SHARE})
install(DIRECTORY data/targets DESTINATION ${VELOMUX_SHARE})

# The man page is the program's own --help, so the two never drift apart.
find_program(VELOMUX_HELP2MAN help2man)
if(VELOMUX_HELP2MAN)
  set(man ${CMAKE_BINARY_DIR}/share/man/man1/velomux-wizard.1)
  add_custom_command(OUTPUT ${man}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man1
    # A sanitized build must not fail the page on its leak report.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${VELOMUX_HELP2MAN}
            --no-info --section=1 --output=${man}
            "--name=configure a multi-gigabit serial transceiver of an FPGA design"
            $<TARGET_FILE:velomux-wizard>
    DEPENDS velomux-wizard VERBATIM)
  add_custom_target(velomux-wizard-man ALL DEPENDS ${man})
  install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man is missing: no man page is made or installed "
                  "(bash scripts/setup.sh --build-only installs it)")
endif()

install(FILES ${CMAKE_CURRENT_LIST_DIR}/velomux-wizard.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME velomux-wizard)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velomux-wizard.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velomux-wizard.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package: one package with the program, the plug-in kit and the
# documentation; dependencies from dpkg-shlibdeps.
set(VELOMUX_PACKAGE_CONTACT "Velomux Wizard authors <velomux-wizard@example.org>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velomux-wizard)
set(CPACK_PACKAGE_VENDOR "the Velomux Wizard authors")
set(CPACK_PACKAGE_CONTACT ${VELOMUX_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A shlibs file, so that packages built against the libraries depend on this one.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "configuration wizard for multi-gigabit serial transceivers of FPGAs")
set(CPACK_PACKAGE_DESCRIPTION "Velomux Wizard configures one multi-gigabit serial transceiver of an FPGA
design: it checks every setting of the transceiver primitive, writes the
choices back as attribute values, decides every pin and places bonded
copies. It runs as a dialog of setup pages or in batch mode.

The package holds the program velomux-wizard, which reads and writes
design-data files and can write Verilog and VHDL wrappers, and the plug-in
kit for design tools that host the wizard: its shared libraries, headers
and CMake package, with an example host.")
# The libraries sit in the loader's path: the loader's cache follows them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
# Debian's own files (copyright, changelog, compressed man page) are added to
# the staged tree just before it is packed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/stage.cmake)
set(CPACK_VELOMUX_SOURCE_DIR ${CMAKE_SOURCE_DIR})
include(CPack)
