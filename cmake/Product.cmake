# The product's name, version and identity, defined once here and in project(): the window title, the
# about screen, --version, the desktop entry, the AppStream metadata, the man pages and the package all
# take them from here.
set(RAILPLAY_PRODUCT_NAME "Railplay")
set(RAILPLAY_MAKER "Halvor Orba")
set(RAILPLAY_RELEASE_DATE "2026-12-25")
# AppStream wants a reverse-DNS id of a domain the maker holds; the desktop entry keeps the program's name.
set(RAILPLAY_APP_ID "example.halvor_orba.railplay")
set(RAILPLAY_SUMMARY "Drive a real toy train in children's games")
set(RAILPLAY_MAINTAINER "Railplay team <railplay@halvor-orba.example>")

# Where an installed program finds its data, relative to its own folder (bin/ -> share/railplay), so
# the same binary runs from the build folder and from any installation prefix.
include(GNUInstallDirs)
set(RAILPLAY_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/railplay)
file(RELATIVE_PATH RAILPLAY_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/railplay)

configure_file(${CMAKE_CURRENT_LIST_DIR}/Product.h.in ${PROJECT_BINARY_DIR}/generated/railplay/Product.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
