# The Debian package of the installation above: `cpack -G DEB` in the build folder
# (scripts/package-deb). The libraries the programs link come from dpkg-shlibdeps; what they load
# at run time or call is named here.
set(FDX_PACKAGE_MAINTAINER "FusiondeskX maintainers <maintainers@fusiondeskx.invalid>"
    CACHE STRING "Name and e-mail address of the Debian package's maintainer")

# Debian wants a package's change log beside its copyright and its manual pages, all compressed as
# gzip -9n does.
string(TIMESTAMP FDX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(FDX_DEBIAN_DOCS changelog:${CMAKE_INSTALL_DATADIR}/doc/fusiondeskx
                    man/FusiondeskX.1:${CMAKE_INSTALL_MANDIR}/man1 man/fusiondesk-cli.1:${CMAKE_INSTALL_MANDIR}/man1)
set(compressed_docs)
foreach(doc ${FDX_DEBIAN_DOCS})
  string(REPLACE ":" ";" doc "${doc}")
  list(GET doc 0 name)
  list(GET doc 1 destination)
  set(text ${CMAKE_CURRENT_BINARY_DIR}/${name})
  configure_file(${name}.in ${text} @ONLY)
  add_custom_command(OUTPUT ${text}.gz COMMAND gzip -9nkf ${text} DEPENDS ${text})
  install(FILES ${text}.gz DESTINATION ${destination})
  list(APPEND compressed_docs ${text}.gz)
endforeach()
add_custom_target(fdx_debian_docs ALL DEPENDS ${compressed_docs})

set(CPACK_PACKAGE_NAME fusiondeskx)
set(CPACK_PACKAGE_VENDOR "FusiondeskX developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "weld records of electrofusion welding machines")
set(CPACK_PACKAGE_DESCRIPTION
    "FusiondeskX finds an electrofusion welding machine on a serial port,
downloads its stored welds into a table, shows, filters and edits them,
prints welding protocols, and opens and saves the report files (.dat)
welders write to their flash drives. fusiondesk-cli does the same work
without a window.")
set(CPACK_PACKAGE_CONTACT "${FDX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FDX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system plugins at run time; without them no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# 7za packs release bundles and unpacks updates of a user's own installation (a package is updated
# by the package manager); Qt's own texts in Polish; the fonts the reports ask for by metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "p7zip-full, qt6-translations-l10n, fonts-liberation2")
include(CPack)
