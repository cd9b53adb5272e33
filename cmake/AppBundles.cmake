# Application bundles, laid out as the desktop expects them:
#
#   ${SCRIBORA_APPS_DIR}/<NAME>.app/Contents/Info.plist
#                                  /Contents/MacOS/<NAME>      (the executable)
#                                  /Contents/Resources/        (RESOURCES folders' contents)
#                                  /Contents/Library/LaunchAgents/<agent>.app
#
#   scribora_app_bundle(<target>
#     NAME <bundle name> IDENTIFIER <bundle identifier>
#     SOURCES <files...> [LINK <targets...>]
#     [MINIMUM_SYSTEM_VERSION <version>] [AGENT]
#     [RESOURCES <folders...>] [LAUNCH_AGENTS <bundle targets...>]
#     [URL_SCHEMES <schemes...>] [SERVICE_MESSAGE <method> SERVICE_TITLE <menu title>]
#     [LOGIN_ITEMS <bundle targets...>] [INFO_STRINGS <key> <value>...])
#
# LOGIN_ITEMS are laid at Contents/Library/LoginItems/<item>.app; INFO_STRINGS
# adds text entries to the Info.plist.
#
# AGENT marks an application without a Dock icon or menu bar. URL_SCHEMES are
# the address schemes the application opens; SERVICE_MESSAGE names the
# Services provider method of its one Services entry, which takes plain text.
# Every bundle joins the target `ScriboraApps`, and carries the Info entry
# ScriboraDevelopmentBundle, so that a run from the build folder never
# installs itself into the applications folders.

set(SCRIBORA_APPS_DIR "${CMAKE_BINARY_DIR}/apps" CACHE INTERNAL "Where the application bundles are laid out")
set(SCRIBORA_BUILD_NUMBER "1" CACHE STRING "The bundles' CFBundleVersion, a decimal integer")
set(SCRIBORA_USAGE_ANALYTICS_API_KEY "3f9a1c7e5b2d48e6a0c4f1b7d9e2a6c3" CACHE STRING
  "The usage-analytics client's API key (32 lower-case hexadecimal characters), the Info entry UsageAnalyticsAPIKey")
set(_scribora_info_template "${CMAKE_CURRENT_LIST_DIR}/Info.plist.in")

if(NOT TARGET ScriboraApps)
  add_custom_target(ScriboraApps)
endif()

function(scribora_app_bundle target)
  cmake_parse_arguments(PARSE_ARGV 1 B "AGENT" "NAME;IDENTIFIER;MINIMUM_SYSTEM_VERSION;SERVICE_MESSAGE;SERVICE_TITLE"
                        "SOURCES;LINK;RESOURCES;LAUNCH_AGENTS;LOGIN_ITEMS;URL_SCHEMES;INFO_STRINGS")
  if(NOT B_NAME OR NOT B_IDENTIFIER OR NOT B_SOURCES)
    message(FATAL_ERROR "scribora_app_bundle(${target}) needs NAME, IDENTIFIER and SOURCES")
  endif()
  set(bundle "${SCRIBORA_APPS_DIR}/${B_NAME}.app")

  add_executable(${target} ${B_SOURCES})
  target_link_libraries(${target} PRIVATE ${B_LINK})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${B_NAME}"
    RUNTIME_OUTPUT_DIRECTORY "${bundle}/Contents/MacOS"
    SCRIBORA_BUNDLE_PATH "${bundle}"
    SCRIBORA_BUNDLE_NAME "${B_NAME}")

  set(BUNDLE_NAME "${B_NAME}")
  set(BUNDLE_IDENTIFIER "${B_IDENTIFIER}")
  set(BUNDLE_SHORT_VERSION "${PROJECT_VERSION}")
  set(BUNDLE_VERSION "${SCRIBORA_BUILD_NUMBER}")
  set(BUNDLE_MINIMUM_SYSTEM_VERSION "${B_MINIMUM_SYSTEM_VERSION}")
  if(NOT BUNDLE_MINIMUM_SYSTEM_VERSION)
    set(BUNDLE_MINIMUM_SYSTEM_VERSION "12.4")
  endif()
  if(B_AGENT)
    set(BUNDLE_UI_ELEMENT "<true/>")
  else()
    set(BUNDLE_UI_ELEMENT "<false/>")
  endif()
  set(BUNDLE_URL_TYPES "")
  if(B_URL_SCHEMES)
    set(schemes "")
    foreach(scheme IN LISTS B_URL_SCHEMES)
      string(APPEND schemes "\t\t\t\t<string>${scheme}</string>\n")
    endforeach()
    set(BUNDLE_URL_TYPES "\t<key>CFBundleURLTypes</key>\n\t<array>\n\t\t<dict>\n\t\t\t<key>CFBundleURLName</key>\n\t\t\t<string>${B_IDENTIFIER}</string>\n\t\t\t<key>CFBundleURLSchemes</key>\n\t\t\t<array>\n${schemes}\t\t\t</array>\n\t\t</dict>\n\t</array>\n")
  endif()
  set(BUNDLE_SERVICES "")
  if(B_SERVICE_MESSAGE)
    set(BUNDLE_SERVICES "\t<key>NSServices</key>\n\t<array>\n\t\t<dict>\n\t\t\t<key>NSMenuItem</key>\n\t\t\t<dict>\n\t\t\t\t<key>default</key>\n\t\t\t\t<string>${B_SERVICE_TITLE}</string>\n\t\t\t</dict>\n\t\t\t<key>NSMessage</key>\n\t\t\t<string>${B_SERVICE_MESSAGE}</string>\n\t\t\t<key>NSPortName</key>\n\t\t\t<string>${B_NAME}</string>\n\t\t\t<key>NSSendTypes</key>\n\t\t\t<array>\n\t\t\t\t<string>public.utf8-plain-text</string>\n\t\t\t</array>\n\t\t</dict>\n\t</array>\n")
  endif()
  set(BUNDLE_EXTRA_INFO "")
  set(infoKey "")
  foreach(item IN LISTS B_INFO_STRINGS)
    if(infoKey STREQUAL "")
      set(infoKey "${item}")
    else()
      string(APPEND BUNDLE_EXTRA_INFO "\t<key>${infoKey}</key>\n\t<string>${item}</string>\n")
      set(infoKey "")
    endif()
  endforeach()
  configure_file("${_scribora_info_template}" "${bundle}/Contents/Info.plist" @ONLY)
  file(MAKE_DIRECTORY "${bundle}/Contents/Resources")

  # Copied on every build, so that edited resources and rebuilt agents arrive.
  set(copies)
  foreach(folder IN LISTS B_RESOURCES)
    if(EXISTS "${folder}")
      list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_directory "${folder}" "${bundle}/Contents/Resources")
    endif()
  endforeach()
  foreach(agent IN LISTS B_LAUNCH_AGENTS)
    get_target_property(agentBundle ${agent} SCRIBORA_BUNDLE_PATH)
    get_target_property(agentName ${agent} SCRIBORA_BUNDLE_NAME)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_directory "${agentBundle}"
         "${bundle}/Contents/Library/LaunchAgents/${agentName}.app")
  endforeach()
  foreach(item IN LISTS B_LOGIN_ITEMS)
    get_target_property(itemBundle ${item} SCRIBORA_BUNDLE_PATH)
    get_target_property(itemName ${item} SCRIBORA_BUNDLE_NAME)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_directory "${itemBundle}"
         "${bundle}/Contents/Library/LoginItems/${itemName}.app")
  endforeach()
  if(copies)
    add_custom_target(${target}_contents ALL ${copies} VERBATIM)
    add_dependencies(${target}_contents ${target} ${B_LAUNCH_AGENTS} ${B_LOGIN_ITEMS})
    add_dependencies(ScriboraApps ${target}_contents)
  endif()
  add_dependencies(ScriboraApps ${target})
endfunction()
