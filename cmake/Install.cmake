# Installed layout (Debian-style):
#   /usr/lib/sprawdz-wyniki/sprawdz-wyniki          the program; its default bets files lie beside it
#   /usr/bin/sprawdz-wyniki -> ../lib/sprawdz-wyniki/sprawdz-wyniki
#   /usr/lib/sprawdz-wyniki/sprawdz-wyniki-standin  the stand-in server
#   /usr/share/sprawdz-wyniki/examples/             sample bets and stand-in replies
#   /usr/share/doc/sprawdz-wyniki/examples/         a systemd user timer and service and a cron line
#                                                   for the check from the command line
#   /usr/share/applications, /usr/share/icons/hicolor
include(GNUInstallDirs)
set(SW_PRIVATE_DIR lib/sprawdz-wyniki)

install(TARGETS sprawdz-wyniki RUNTIME DESTINATION ${SW_PRIVATE_DIR})
if(TARGET sprawdz-wyniki-standin)
  install(TARGETS sprawdz-wyniki-standin RUNTIME DESTINATION ${SW_PRIVATE_DIR})
endif()
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK ../lib/sprawdz-wyniki/sprawdz-wyniki
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/sprawdz-wyniki\" SYMBOLIC)
")
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sprawdz-wyniki/examples)
install(FILES dist/examples/sprawdz-wyniki@.service dist/examples/sprawdz-wyniki-lotto.timer
              dist/examples/sprawdz-wyniki-multi.timer dist/examples/crontab
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sprawdz-wyniki/examples)
install(FILES dist/sprawdz-wyniki.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/icons/sprawdz-wyniki.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES dist/icons/sprawdz-wyniki-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME sprawdz-wyniki.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sprawdz-wyniki)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Sprawdź wyniki lotto developers <dev@sprawdz-wyniki.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Checks lottery bets files against the latest draws of seven Polish games")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), qt6-qpa-plugins, ca-certificates, fonts-wine")
# notify-send for the timer and cron examples of the check from the command line.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libnotify-bin")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
