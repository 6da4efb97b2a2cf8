# The Debian package: `cpack -G DEB` in the build folder (or `./run package`) writes
# railplay_<version>_<arch>.deb from the install rules, installed below /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME railplay)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${RAILPLAY_MAKER})
set(CPACK_PACKAGE_CONTACT ${RAILPLAY_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${RAILPLAY_SUMMARY})
# Debian shows the long description as it stands: lines of at most 79 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A children's game that plays together with a real toy train set: it joins the\n"
    "train set's network, drives one real locomotive through the set's digital\n"
    "command station and listens to the track detectors, while the screen shows a\n"
    "driver's cabin with a scrolling track, a speed lever and the widgets of ten\n"
    "mini-games. Two worlds with five stories each, single games for one or several\n"
    "players, profiles and ranking tables, in German, English, Spanish, Dutch and\n"
    "Chinese.\n"
    "\n"
    "Without a train set it plays against its built-in simulated command station\n"
    "(railplay --simulate); station-sim runs that station as a program of its own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The fonts the game draws with are Debian's own packages rather than copies in ours. The libraries
# the programs link are added by dpkg-shlibdeps when cpack runs (cmake/DebianDepends.cmake): CPack's
# own CPACK_DEBIAN_PACKAGE_SHLIBDEPS would first run `file` on each of the content's thousands of files
# to find the two programs, which takes longer than all the tests together.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-roboto-unhinted, fonts-wqy-microhei")
set(CPACK_RAILPLAY_PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/railplay ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/station-sim)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/DebianDepends.cmake)

include(CPack)
