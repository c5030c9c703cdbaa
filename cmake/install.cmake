# cmake --install, and the Debian package that cpack makes of it.

include(GNUInstallDirs)

# The program finds its data beside itself, so both go into a folder of their own and bin/ gets a link.
set(program_dir lib/vidomir)
install(TARGETS vidomir-editor DESTINATION ${program_dir})
foreach(folder ${VIDOMIR_DATA_FOLDERS})
  install(DIRECTORY ${VIDOMIR_PROGRAM_DIR}/${folder} DESTINATION ${program_dir})
endforeach()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/launcher)
file(CREATE_LINK ../${program_dir}/vidomir-editor ${PROJECT_BINARY_DIR}/launcher/vidomir-editor SYMBOLIC)
install(DIRECTORY ${PROJECT_BINARY_DIR}/launcher/ DESTINATION bin)

install(FILES resources/desktop/vidomir-editor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/vidomir-editor.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES resources/icons/logo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME vidomir-editor.svg)

# The linked libraries are found by dpkg-shlibdeps; the rest is the "Running" section of packages.txt.
file(READ packages.txt packages)
string(REGEX MATCH "# Running\n([^#]*)" running "${packages}")
string(STRIP "${CMAKE_MATCH_1}" running)
string(REPLACE "\n" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${running}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "Ostrel Software <support@ostrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for screen recordings")
set(CPACK_PACKAGE_DESCRIPTION
    "Trims a screen recording, adds title slides, music and a voice-over, and makes\na video file or a DVD.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VIDOMIR_PRODUCT_SITE})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
