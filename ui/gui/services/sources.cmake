# What the application offers the views and dialogs of the subsystems, and the
# register of the project's views by class name.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Visningsregister.cpp
)
