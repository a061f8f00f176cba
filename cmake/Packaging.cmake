# The Debian package: "cpack" in a build folder writes kamdex_VERSION_ARCH.deb from what
# "cmake --install" puts under /usr. Its dependencies are found by dpkg-shlibdeps from the
# libraries the programs link, not listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kamdex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kamdex developers <kamdex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "edit and transfer the data of electronic cam controllers")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kamdex prepares the data of electronic cam controllers off line: programs,\n"
    "outputs, cams, dead-time compensation, names, turning directions, logic and\n"
    "configuration. It keeps them in document files, moves them to and from\n"
    "devices over a serial line, and prints reports.\n"
    "\n"
    "The package holds the desktop program kamdex, the command-line tool\n"
    "kamdex-cli and the device simulator kamdex-devsim, which lets device\n"
    "functions be tried without hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
