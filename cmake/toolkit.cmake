# The toolkit as one target, velmorin_toolkit: its headers, definitions, flags
# and libraries reach only the targets that link it (resources, ui, app and the
# window tests), so nothing below the window can include a header of it.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
add_library(velmorin_toolkit INTERFACE)
target_include_directories(velmorin_toolkit SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(velmorin_toolkit INTERFACE ${wxWidgets_DEFINITIONS}
  $<$<CONFIG:Debug>:${wxWidgets_DEFINITIONS_DEBUG}>)
target_compile_options(velmorin_toolkit INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_directories(velmorin_toolkit INTERFACE ${wxWidgets_LIBRARY_DIRS})
target_link_libraries(velmorin_toolkit INTERFACE ${wxWidgets_LIBRARIES})
