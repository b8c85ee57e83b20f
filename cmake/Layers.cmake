# The layers of the tree, and the rules that keep them.
#
# Engine: one library per folder of src/platform/, each linked to the engine
# folders it builds on, as declared in CARPARK_ENGINE_LAYERS. A folder may
# include its own headers and those of the folders it builds on (directly or
# through them), never a game header.
#
# Game: one library per folder of src/ other than platform/ and app/, found by
# glob (a new folder is built without an edit here). Each links the engine
# and the game folders whose headers it includes; a cycle between game
# folders stops the configure step.
#
# check_layers (part of every build) reads every source again, so an include
# added to an existing file is caught on the next build, not only when CMake
# configures anew. The rules live in cmake/LayerRules.cmake, shared by both.

include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

# folder:dependency,dependency  (core needs none)
set(CARPARK_ENGINE_LAYERS
  "core:"
  "prefs:core"
  "json:core"
  "physics:core"
  "render:core"
  "anim:core"
  "tween:core"
  "audio:core,render"
  "ui:core,physics,render"
  "cameras:core,physics,render,ui"
  "vehiclekit:core,physics,render,ui,cameras"
  "rewind:core,physics,tween"
  "device:core,prefs"
  "sdk:core,device,render"
  "paths:core,physics"
  "nav:core,physics"
  "ai:core,physics,paths"
)
set(CARPARK_ENGINE_EXTERNAL_core nlohmann_json::nlohmann_json Threads::Threads)
set(CARPARK_ENGINE_EXTERNAL_prefs SQLite::SQLite3)
set(CARPARK_ENGINE_EXTERNAL_physics PkgConfig::BULLET)
set(CARPARK_ENGINE_EXTERNAL_vehiclekit PkgConfig::BULLET)
set(CARPARK_ENGINE_EXTERNAL_nav Recast::Recast)

# Shared libraries must name every library they take symbols from, so a
# dependency that is used but not declared fails to link (the sanitizer
# build links shared).
if(BUILD_SHARED_LIBS)
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--no-undefined")
endif()

function(carpark_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LINK})
endfunction()

# ---- engine -------------------------------------------------------------------
set(CARPARK_ENGINE_LIBS)
set(declared_folders)
foreach(entry ${CARPARK_ENGINE_LAYERS})
  carpark_layer_row("${entry}" folder deps)
  list(APPEND declared_folders ${folder})
  set(links)
  foreach(d ${deps})
    if(NOT TARGET carpark_${d})
      message(FATAL_ERROR "engine folder ${folder} builds on ${d}, which is not declared before it")
    endif()
    list(APPEND links carpark_${d})
  endforeach()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/${folder}/*.cpp)
  carpark_library(carpark_${folder} SOURCES ${srcs} LINK ${links} ${CARPARK_ENGINE_EXTERNAL_${folder}})
  list(APPEND CARPARK_ENGINE_LIBS carpark_${folder})
endforeach()

# Every folder of src/platform/ has its row: a new engine folder is never
# built by accident nor skipped in silence.
file(GLOB engine_entries LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/src/platform/*)
foreach(e ${engine_entries})
  if(IS_DIRECTORY ${e})
    get_filename_component(folder ${e} NAME)
    if(NOT folder IN_LIST declared_folders)
      message(FATAL_ERROR "src/platform/${folder} has no row in CARPARK_ENGINE_LAYERS (cmake/Layers.cmake)")
    endif()
  endif()
endforeach()

# The whole engine: start-up and shut-down of every folder.
file(GLOB platform_top CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
carpark_library(carpark_platform SOURCES ${platform_top} LINK ${CARPARK_ENGINE_LIBS})

# ---- the puzzle solver: engine-free, for the level generator and the game -------
file(GLOB_RECURSE solver_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/puzzle/solver/*.cpp)
carpark_library(carpark_puzzle_solver SOURCES ${solver_srcs} LINK nlohmann_json::nlohmann_json)
# Optimised in the sanitizer build too: its tests search every shipped level
# and many random boards, which unoptimised (and counted for the fuzzers'
# coverage) took minutes of CI.
if(CARPARK_SANITIZE)
  target_compile_options(carpark_puzzle_solver PRIVATE -O2)
endif()

# ---- game -----------------------------------------------------------------------
carpark_game_folders(${CMAKE_SOURCE_DIR}/src game_folders)
foreach(folder ${game_folders})
  carpark_game_includes(${CMAKE_SOURCE_DIR}/src ${folder} "${game_folders}" deps_${folder})
endforeach()
carpark_order_game_folders("${game_folders}" ordered)  # stops on a cycle
# The links follow the includes: an edited game source configures anew (a
# fraction of a second), so a new include between game folders is linked,
# or reported as a cycle, on the next build.
foreach(folder ${game_folders})
  file(GLOB_RECURSE watched ${CMAKE_SOURCE_DIR}/src/${folder}/*.h ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${watched})
endforeach()
set(CARPARK_GAME_LIBS)
foreach(folder ${ordered})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/src/puzzle/solver/")
  if(NOT srcs)
    continue()
  endif()
  set(links carpark_platform)
  foreach(d ${deps_${folder}})
    if(TARGET carpark_${d})
      list(APPEND links carpark_${d})
    endif()
  endforeach()
  if(folder STREQUAL "puzzle")
    list(APPEND links carpark_puzzle_solver)
  endif()
  carpark_library(carpark_${folder} SOURCES ${srcs} LINK ${links})
  list(APPEND CARPARK_GAME_LIBS carpark_${folder})
endforeach()
add_library(carpark_game INTERFACE)
target_link_libraries(carpark_game INTERFACE ${CARPARK_GAME_LIBS} carpark_platform)

# ---- the check on every build -----------------------------------------------------
set(layer_table ${CMAKE_BINARY_DIR}/engine_layers.txt)
set(table_text "")
foreach(entry ${CARPARK_ENGINE_LAYERS})
  string(APPEND table_text "${entry}\n")
endforeach()
file(WRITE ${layer_table} "${table_text}")
file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/layers.ok
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DTABLE=${layer_table}
          -DSTAMP=${CMAKE_BINARY_DIR}/layers.ok -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
  DEPENDS ${all_sources} ${layer_table} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
          ${CMAKE_SOURCE_DIR}/cmake/LayerRules.cmake
  COMMENT "Checking the layers of src/"
  VERBATIM)
add_custom_target(check_layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.ok)

# Proof that the check bites, on scratch copies of src/ (no build needed).
function(carpark_prove_layers name file include expect)
  add_test(NAME layers_${name}
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DTABLE=${layer_table}
            -DSCRATCH=${CMAKE_BINARY_DIR}/layers_scratch_${name} -DFILE=${file} -DINCLUDE=${include}
            "-DEXPECT=${expect}" -P ${CMAKE_SOURCE_DIR}/cmake/ProveLayers.cmake)
endfunction()
