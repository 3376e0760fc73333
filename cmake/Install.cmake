# Installed layout (Debian-style):
#   /usr/lib/sprawdz-wyniki/sprawdz-wyniki          the program; a bets file beside it wins over the bets folder
#   /usr/bin/sprawdz-wyniki -> ../lib/sprawdz-wyniki/sprawdz-wyniki
#   /usr/lib/sprawdz-wyniki/sprawdz-wyniki-standin  the stand-in server
#   /usr/share/sprawdz-wyniki/examples/             sample bets and stand-in replies
#   /usr/share/doc/sprawdz-wyniki/                  copyright, changelog.gz, examples/ (dist/examples: the settings
#                                                   file, the timer, service and cron line of
#                                                   the check from the command line)
#   /usr/share/man/man1, /usr/share/man/pl/man1     the manual page, English and Polish
#   /usr/share/applications, /usr/share/icons/hicolor
#   /usr/share/metainfo                             the software centre's entry (AppStream)
include(GNUInstallDirs)
set(SW_PRIVATE_DIR lib/sprawdz-wyniki)
set(SW_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/sprawdz-wyniki)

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
# The menu entry and the software centre's entry share the application's id; the program gives its
# windows the same desktop file name.
set(SW_APP_ID example.sprawdz_wyniki.SprawdzWyniki)
# Where the README's screenshots (docs/) are published; the software centre downloads them from here.
set(SW_SCREENSHOT_URL "https://sprawdz-wyniki.example/docs" CACHE STRING
    "Address of the folder holding the README's screenshots, for the AppStream metainfo")
configure_file(dist/${SW_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${SW_APP_ID}.metainfo.xml @ONLY)
install(FILES dist/${SW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${SW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/icons/sprawdz-wyniki.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES dist/icons/sprawdz-wyniki-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME sprawdz-wyniki.png)
endforeach()

# Documentation as Debian places it. Everything in dist/examples (the commented settings file and
# any other example for the player) goes to the one doc examples folder. The changelog and the
# manual pages are compressed without a time stamp (gzip -n), so a rebuild gives the same package.
install(FILES dist/debian/copyright DESTINATION ${SW_DOC_DIR})
install(DIRECTORY dist/examples/ DESTINATION ${SW_DOC_DIR}/examples)
set(sw_gzipped)
foreach(pair "debian/changelog:changelog.gz" "man/sprawdz-wyniki.1:man/sprawdz-wyniki.1.gz"
             "man/sprawdz-wyniki.pl.1:man/pl/sprawdz-wyniki.1.gz")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  get_filename_component(folder ${CMAKE_BINARY_DIR}/dist/${target} DIRECTORY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/dist/${source} > ${CMAKE_BINARY_DIR}/dist/${target}
                     DEPENDS ${CMAKE_SOURCE_DIR}/dist/${source} VERBATIM)
  list(APPEND sw_gzipped ${CMAKE_BINARY_DIR}/dist/${target})
endforeach()
add_custom_target(sw_docs ALL DEPENDS ${sw_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${SW_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/dist/man/sprawdz-wyniki.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/dist/man/pl/sprawdz-wyniki.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)

# The package's dependencies, one a line.
set(SW_DEB_DEPENDS
  "libqt6core6 (>= 6.4)"
  "libqt6gui6 (>= 6.4)"
  "libqt6widgets6 (>= 6.4)"
  "libqt6network6 (>= 6.4)"
  "libqt6sql6-sqlite (>= 6.4)"
  "qt6-qpa-plugins"
  "qt6-translations-l10n"
  "ca-certificates"
  "fonts-wine"
)
list(JOIN SW_DEB_DEPENDS ", " SW_DEB_DEPENDS_TEXT)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sprawdz-wyniki)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Sprawdź wyniki lotto developers <dev@sprawdz-wyniki.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checks lottery bets files against the latest Polish draws")
set(CPACK_PACKAGE_DESCRIPTION
    "Sprawdź wyniki lotto checks a player's bets against the latest draws of
seven games of the Polish state lottery: Mini Lotto, Lotto, Lotto Plus,
Ekstra Pensja, Ekstra Premia, Euro Jackpot and Multi Multi. It gets the
latest draw from the lottery operator's service, from a lottery
statistics site, or typed in by the player, scores every bet of a plain-
text bets file, lists all bets and the winning ones coloured by hits,
and shows the prize tiers, the whole Multi Multi prize table and the
jackpots.
.
The interface is Polish. The service addresses are set in
~/.config/sprawdz-wyniki/sprawdz-wyniki.conf, and the game buttons find
the bets files in the Lotto folder of the player's documents folder. A
small stand-in server that plays both services from sample replies comes
with it, for trying the program out.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${SW_DEB_DEPENDS_TEXT}")
# Qt's Wayland platform: without it a Wayland session runs the program through XWayland (with a
# warning on standard error). Recommended rather than required, as X11 sessions and the command-line
# check do without it; apt installs recommendations by default.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# notify-send for the timer and cron examples of the check from the command line.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libnotify-bin")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
