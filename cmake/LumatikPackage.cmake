# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The Debian package: the installed form below /usr, its Depends taken from the shared libraries the programs
# link (dpkg-shlibdeps), plus the fonts the program draws its texts with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumatik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lumatik developers")
# No mail box of our own yet: GitHub's address for the project's organisation, where its issues are read.
set(CPACK_PACKAGE_CONTACT "The Lumatik developers <lumatik@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pocket LCD handheld games on the desktop")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that section's programs in /usr/games, and ours is in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/lumatik/lumatik")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# Lines of at most 80 characters, as Debian wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Lumatik simulates pocket LCD handhelds. Each device comes as a package with"
  "the picture of its face, its segments, its sounds and a game module that"
  "runs its rules: a fire-rescue catching game, an undersea treasure game, a"
  "cook's food-tossing game and an egg-catching game. It plays in full screen"
  "or in a window, in English and German."
  ""
  "The package also holds lkpack, the tool that builds and checks packages.")
include(CPack)
