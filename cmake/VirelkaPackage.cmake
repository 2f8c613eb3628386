# The Debian package of both programs and the qlx tool (cpack -G DEB; scripts/package).

set(CPACK_PACKAGE_NAME "virelka")
set(CPACK_PACKAGE_VENDOR "Virelka developers")
set(CPACK_PACKAGE_CONTACT "Virelka developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "split chart and split table of orienteering results")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Virelka draws the split times of up to three runners of a course leg by leg.\n"
    "Tavrino shows each group's leg and cumulative times with places as a table and\n"
    "exports it to a workbook. Both read QLX files, IOF XML 3.0 and 2.0.3 result lists\n"
    "and OE/OS CSV exports; qlx reads every one of these formats on the command line,\n"
    "prints what each program reads of it and converts it to QLX.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
# The libraries' packages come from the programs themselves (dpkg-shlibdeps); the rest is
# what they load at run time: qtbase's Russian texts for the file dialog and message box.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, shared-mime-info, desktop-file-utils, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc")

include(CPack)
