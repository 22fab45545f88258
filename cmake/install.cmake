# What `cmake --install` puts into a prefix and what the Debian package built by CPack carries:
# the program, the box inspector, the desktop entry, the icons, the AppStream metainfo, the
# example settings file and the licences. The assets need no copy: they are compiled in.
set(QUORVEL_APP_ID org.quorvel.Quorvel)
set(QUORVEL_HOMEPAGE "https://quorvel.example/" CACHE STRING
    "The project's web page; the metainfo's screenshot is published under it")
set(QUORVEL_PACKAGE_MAINTAINER "Quorvel maintainers <maintainers@quorvel.example>" CACHE STRING
    "Maintainer field of the Debian package")

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${QUORVEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The bitmap icons are drawn from the scalable one at build time, so they can never drift.
find_program(QUORVEL_RSVG_CONVERT rsvg-convert)
if(NOT QUORVEL_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert (Debian librsvg2-bin) draws the icons: run scripts/install-deps.sh")
endif()
set(_icon_svg ${CMAKE_SOURCE_DIR}/packaging/${QUORVEL_APP_ID}.svg)
set(_icon_pngs "")
foreach(_size IN ITEMS 48 128 256)
    set(_png ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}/${QUORVEL_APP_ID}.png)
    add_custom_command(OUTPUT ${_png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}
        COMMAND ${QUORVEL_RSVG_CONVERT} --width ${_size} --height ${_size} --keep-aspect-ratio
                --output ${_png} ${_icon_svg}
        DEPENDS ${_icon_svg} VERBATIM)
    list(APPEND _icon_pngs ${_png})
    install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_target(quorvel_icons ALL DEPENDS ${_icon_pngs})
install(FILES ${_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(packaging/${QUORVEL_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${QUORVEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUORVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES config/quorvel.ini.example DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES assets/fonts/LICENSE-MaterialIcons.txt assets/fonts/LICENSE-bahjiii-DejaVu.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Shared libraries the binaries link are found by dpkg-shlibdeps; what the
# program loads at run time (libmpv on first playback, the QML modules, Qt's plugins) is named
# here, because no linker records it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT ${QUORVEL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for a library of video lessons")
set(CPACK_PACKAGE_DESCRIPTION
    "Sign in or register, walk the catalogue of categories and lessons, and watch each lesson\n"
    "in a player with a seek bar, volume, quality choice, fullscreen and keyboard shortcuts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVEL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
    libmpv2 libqt6sql6-sqlite qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
    qml6-module-qtquick-shapes qml6-module-qtqml qml6-module-qtqml-models
    qml6-module-qtqml-workerscript qml6-module-qt-labs-platform qml6-module-qt-labs-lottieqt
    qml6-module-qt5compat-graphicaleffects qml6-module-qtcore qml6-module-qt-labs-folderlistmodel)
# The sign-in token lives in a Secret Service; without one the program still runs, for a session.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | keepassxc")
include(CPack)
