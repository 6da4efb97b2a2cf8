# The Debian package: `cpack -G DEB` in the build folder (or `./run package`) writes
# railplay_<version>_<arch>.deb from the install rules, installed below /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME railplay)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${RAILPLAY_MAKER})
set(CPACK_PACKAGE_CONTACT ${RAILPLAY_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${RAILPLAY_SUMMARY})
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A children's game that plays together with a real toy train set: it joins the train set's network,\n"
    "drives one real locomotive through the set's digital command station and listens to the track\n"
    "detectors, while the screen shows a driver's cabin with a scrolling track, a speed lever and the\n"
    "widgets of ten mini-games. Two worlds with five stories each, single games for one or several\n"
    "players, profiles and ranking tables, in German, English, Spanish, Dutch and Chinese.\n"
    "\n"
    "Without a train set it plays against its built-in simulated command station (railplay --simulate);\n"
    "station-sim runs that station as a program of its own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries the programs link come from dpkg-shlibdeps; the fonts the game draws with are
# Debian's own packages rather than copies in ours.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-roboto-unhinted, fonts-wqy-microhei")

include(CPack)
