# How a folder of the house becomes a target.

set(VIDOMIR_PROGRAM_DIR ${PROJECT_BINARY_DIR}/bin)
set(VIDOMIR_DATA_FOLDERS Data Presets Templates AudioCollection LibAV)

# vidomir_add_header_set(<name> LINK <targets> HEADERS <headers>): headers compiled once for many targets.
function(vidomir_add_header_set name)
  cmake_parse_arguments(arg "" "" "LINK;HEADERS" ${ARGN})
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  list(TRANSFORM arg_HEADERS REPLACE "(.+)" "<\\1>")
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(VIDOMIR_CORE_HEADERS
    algorithm chrono condition_variable functional map memory mutex optional span thread vector
    QDir QFile QFileInfo QImage QObject QPainter QString QStringList QTimer)
set(VIDOMIR_UI_HEADERS ${VIDOMIR_CORE_HEADERS} QApplication QBoxLayout QDialog QLabel QPushButton QWidget)
vidomir_add_header_set(core_headers LINK Qt6::Gui HEADERS ${VIDOMIR_CORE_HEADERS})
vidomir_add_header_set(ui_headers LINK Qt6::Widgets HEADERS ${VIDOMIR_UI_HEADERS})

# Lets <target> and its users include "<this folder>/...". The source root is on no include path: a
# target sees only the folders that it links, so an include that runs up the house does not compile.
function(vidomir_publish_folder target)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  set(view ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${view})
endfunction()

function(vidomir_add_library name sources header_set)
  add_library(${name} STATIC ${sources})
  # moc reads only the folder's own headers, so no floor has to wait for the ones below it.
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
  # CMake 3.25 would not run moc for a header that the glob adds to a built target.
  file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  target_precompile_headers(${name} REUSE_FROM ${header_set})
  vidomir_publish_folder(${name})
endfunction()

# vidomir_add_core(<name> <links>...): everything in this folder but ui/ and a program's main.cpp. It cannot see Qt
# Widgets.
function(vidomir_add_core name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
  file(GLOB_RECURSE widgets ui/*)
  list(REMOVE_ITEM sources ${widgets})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  vidomir_add_library(${name} "${sources}" core_headers)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# "ui_NAME.h" for each resources/layouts/NAME.ui.
add_library(layouts INTERFACE)
target_include_directories(layouts INTERFACE ${PROJECT_BINARY_DIR}/include/layouts)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/include/layouts)
file(GLOB layout_files CONFIGURE_DEPENDS resources/layouts/*.ui)
foreach(layout ${layout_files})
  cmake_path(GET layout STEM stem)
  set(header ${PROJECT_BINARY_DIR}/include/layouts/ui_${stem}.h)
  add_custom_command(OUTPUT ${header} COMMAND Qt6::uic -o ${header} ${layout} DEPENDS ${layout} VERBATIM)
  target_sources(layouts PRIVATE ${header})
endforeach()

# vidomir_add_ui(<name> <subfolder> <links>...): widgets, with their layouts from resources/layouts.
function(vidomir_add_ui name subfolder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${subfolder}/*.cpp ${subfolder}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  vidomir_add_library(${name} "${sources}" ui_headers)
  target_link_libraries(${name} PUBLIC ${ARGN} Qt6::Widgets PRIVATE layouts)
endfunction()

# vidomir_add_program(<name> SOURCES <files> LINK <targets>): a generator, a benchmark or a stand-in.
function(vidomir_add_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
endfunction()

# The shipped data is found beside the executable, so programs built in this folder get links to it.
function(vidomir_link_shipped_data)
  foreach(folder ${VIDOMIR_DATA_FOLDERS})
    file(MAKE_DIRECTORY ${VIDOMIR_PROGRAM_DIR}/${folder})
    file(CREATE_LINK ../bin/${folder} ${CMAKE_CURRENT_BINARY_DIR}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# vidomir_vectorize(<sources>...): for loops over pixels, which g++ leaves scalar at -O2.
function(vidomir_vectorize)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-fvect-cost-model=dynamic>)
endfunction()
