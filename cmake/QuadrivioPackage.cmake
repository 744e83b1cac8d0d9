# What a Debian package of the editor installs, and the package itself (CPack):
# scripts/package.sh builds it.
include(GNUInstallDirs)

set(quadrivio_installed_programs quadrivio quadrivio-db)
if(TARGET quadrivio-roster)
    list(APPEND quadrivio_installed_programs quadrivio-roster)
endif()
install(TARGETS ${quadrivio_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(quadrivio_packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${quadrivio_packaging}/quadrivio.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${quadrivio_packaging}/icons/quadrivio.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${quadrivio_packaging}/icons/${size}/quadrivio.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${quadrivio_packaging}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quadrivio)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quadrivio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The QUADRIVIO developers")
set(CPACK_PACKAGE_CONTACT "The QUADRIVIO developers <quadrivio@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Roster editor for a basketball video game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "QUADRIVIO edits the roster database of a basketball video game (dBase/Visual FoxPro\n"
    "tables): it compares two rosters player by player, changes ratings, moves players\n"
    "between teams, copies trades and ratings from an older roster and changes a rating\n"
    "for the whole league, writing the tables byte-exact and crash-safe.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies come from the libraries the programs link, as dpkg-shlibdeps finds
# them; the toolkit's window-system plugins are loaded, not linked, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own texts in the user's language (a text box's context menu); without them those
# few stay in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
