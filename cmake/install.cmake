# What `make install` puts where (the prefix from CMAKE_INSTALL_PREFIX or `--prefix`, DESTDIR for staging),
# and the Debian package that `make package` builds from the same rules.
include(GNUInstallDirs)

install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/tarnwick.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/guide.md ${CMAKE_SOURCE_DIR}/examples/tour.trw
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Vim finds these in its system-wide runtime directory; the VS Code extension is copied from here by hand.
install(FILES ${CMAKE_SOURCE_DIR}/editors/vim/syntax/tarnwick.vim
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles/syntax)
install(FILES ${CMAKE_SOURCE_DIR}/editors/vim/ftdetect/tarnwick.vim
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles/ftdetect)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/editors/vscode/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwick/vscode)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Console interpreter for a structured BASIC with complex, rational and matrix mathematics")
set(CPACK_PACKAGE_CONTACT "Tarnwick developers <tarnwick@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
# SDL2 and SDL2_mixer are loaded with dlopen at the first sound, so no tool finds them in the binary: without
# them the package would install an interpreter whose sounds are all silent and whose media files all fail.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-mixer-2.0-0")
# The linked libraries (libc, libstdc++) are read from the binary, and added, when dpkg-shlibdeps is there.
find_program(TARNWICK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TARNWICK_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, ")
endif()
include(CPack)
