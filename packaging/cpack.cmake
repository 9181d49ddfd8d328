# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian package of the installed program: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${VARNEL_AUTHOR_NAME}")
set(CPACK_PACKAGE_CONTACT "${VARNEL_AUTHOR_NAME} <${VARNEL_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "resistor value from its colour bands")
# Debian shows the lines as they are: each within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Варнел shows how a resistor's value is read from its colour bands: pick\nfour, five or six band colours and see the bands on a picture of a\nresistor and the nominal value as text.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://${VARNEL_WEB_HOST}/")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# Listed by hand: the nominal library lives in the program's own dll/ folder, where the
# shared-library dependency scan does not look. The layout is drawn for Liberation's metrics:
# with other fonts captions are cut or run into each other.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libjpeg62-turbo, qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
include(CPack)
