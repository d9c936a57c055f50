# The layout rules in one place. Read by the top CMakeLists.txt (which folders are
# built, in which order), by CheckGuiFree.cmake (run when a GUI-free library links)
# and by tests/layout/CheckLayout.cmake (the ctest check of every include).

# The subsystem folders bottom-up. A file includes only its own folder and the
# folders listed before it; each folder's library links only libraries of earlier
# folders.
set(TAVO_SUBSYSTEMS
    platform
    toolkit
    core
    ui
    alignment/horizontal
    alignment/vertical
    typical_section
    pipes
    ground
    cross_section/model
    cross_section/ui
    project
    plan_view
    reports
    printing
    printing/bands
    settings
    app
)

# Where widget code may live: a gui/ folder anywhere, and the toolkit's controls,
# which are GUI through and through. Everything else is GUI-free.
set(TAVO_GUI_PATH_REGEX "(^|/)gui/|^toolkit/controls/")

# Include lines that pull in Qt Gui, Widgets, PrintSupport, Svg or Test.
set(TAVO_QT_GUI_INCLUDE_REGEX "#[ \t]*include[ \t]*[<\"](QtGui|QtWidgets|QtPrintSupport|QtSvg|QtTest)/|#[ \t]*include[ \t]*[<\"](QWidget|QApplication|QGuiApplication|QPainter|QPixmap|QImage|QColor|QFont|QPen|QBrush|QDialog|QMainWindow|QPrinter|QAction|QClipboard|QPalette|QMessageBox|QFileDialog)[>\"]")

# Include lines naming a file by its path from the source root: #include "dir/...".
set(TAVO_PATH_INCLUDE_REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/[^\"]*\"")

# The position in TAVO_SUBSYSTEMS of the folder that holds `rel` (a path from the
# source root; the deepest folder wins, so printing/bands/x is in printing/bands),
# or -1 when it lies in none.
# The top folders of the subsystems (alignment for alignment/horizontal), once each.
function(tavo_top_folders out_var)
    set(tops)
    foreach(layer IN LISTS TAVO_SUBSYSTEMS)
        string(REGEX REPLACE "/.*" "" top "${layer}")
        list(APPEND tops ${top})
    endforeach()
    list(REMOVE_DUPLICATES tops)
    set(${out_var} ${tops} PARENT_SCOPE)
endfunction()

function(tavo_layer_index rel out_var)
    set(best -1)
    set(best_len 0)
    set(i 0)
    foreach(layer IN LISTS TAVO_SUBSYSTEMS)
        string(LENGTH "${layer}/" len)
        string(SUBSTRING "${rel}" 0 ${len} head)
        if(head STREQUAL "${layer}/" AND len GREATER best_len)
            set(best ${i})
            set(best_len ${len})
        endif()
        math(EXPR i "${i} + 1")
    endforeach()
    set(${out_var} ${best} PARENT_SCOPE)
endfunction()

# The paths of a file's #include "dir/..." lines.
function(tavo_path_includes file out_var)
    file(STRINGS "${file}" lines REGEX "${TAVO_PATH_INCLUDE_REGEX}")
    set(paths)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" inc "${line}")
        list(APPEND paths "${inc}")
    endforeach()
    set(${out_var} ${paths} PARENT_SCOPE)
endfunction()

# What makes a GUI-free file break the rule: its include lines of Qt GUI headers and
# of files in GUI folders. Empty when it keeps the rule.
function(tavo_gui_free_violations file out_var)
    file(STRINGS "${file}" hits REGEX "${TAVO_QT_GUI_INCLUDE_REGEX}")
    tavo_path_includes("${file}" includes)
    foreach(inc IN LISTS includes)
        if(inc MATCHES "${TAVO_GUI_PATH_REGEX}")
            list(APPEND hits "#include \"${inc}\"")
        endif()
    endforeach()
    set(${out_var} ${hits} PARENT_SCOPE)
endfunction()
