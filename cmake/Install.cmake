# What `cmake --install build --prefix P` puts where: the two programs in P/bin, the content tree and
# the station's track layouts in P/share/railplay, the desktop entry, the icons, the AppStream
# metadata and the man pages where desktops and man look for them.
set(RAILPLAY_DIST_DIR ${PROJECT_BINARY_DIR}/dist)

install(TARGETS railplay station-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(RAILPLAY_CONTENT)
  # Only what the game reads: not the generator's cache, not its picture list, and no fonts, which come
  # from Debian's font packages (the engine looks for them there).
  install(DIRECTORY ${PROJECT_BINARY_DIR}/content/ DESTINATION ${RAILPLAY_INSTALL_DATADIR}
          PATTERN .assetgen EXCLUDE
          PATTERN pictures.txt EXCLUDE
          PATTERN *.ttf EXCLUDE
          PATTERN *.ttc EXCLUDE)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/station/layouts/ DESTINATION ${RAILPLAY_INSTALL_DATADIR}/layouts)

configure_file(${PROJECT_SOURCE_DIR}/dist/railplay.desktop.in ${RAILPLAY_DIST_DIR}/railplay.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/railplay.metainfo.xml.in
               ${RAILPLAY_DIST_DIR}/${RAILPLAY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${RAILPLAY_DIST_DIR}/railplay.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RAILPLAY_DIST_DIR}/${RAILPLAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages go compressed, as Debian keeps them.
foreach(program railplay station-sim)
  configure_file(${PROJECT_SOURCE_DIR}/dist/man/${program}.6.in ${RAILPLAY_DIST_DIR}/man/${program}.6 @ONLY)
  file(ARCHIVE_CREATE OUTPUT ${RAILPLAY_DIST_DIR}/man/${program}.6.gz PATHS ${RAILPLAY_DIST_DIR}/man/${program}.6
       FORMAT raw COMPRESSION GZip)
  install(FILES ${RAILPLAY_DIST_DIR}/man/${program}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
