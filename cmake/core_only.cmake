# nubelo_core is the program's logic and files: Qt Core only, so it runs and is tested
# without any window system. Linking only Qt6::Core does not enforce that by itself:
# Qt's include root is on the path, so <QtGui/QImage> would still compile, and inline
# code from it would slip in. Every header of a Qt module includes that module's
# global header, so stand-ins for the global headers of every other module, searched
# ahead of Qt's own, stop such a compile with a message that says why.
set(nubelo_core_only_dir ${CMAKE_BINARY_DIR}/core_only)
foreach(header
    QtGui/qtguiglobal.h QtWidgets/qtwidgetsglobal.h QtNetwork/qtnetworkglobal.h
    QtOpenGL/qtopenglglobal.h QtOpenGLWidgets/qtopenglwidgetsglobal.h
    QtPrintSupport/qtprintsupportglobal.h QtDBus/qtdbusglobal.h QtSql/qtsqlglobal.h
    QtXml/qtxmlglobal.h QtConcurrent/qtconcurrent_global.h)
  get_filename_component(module ${header} DIRECTORY)
  file(CONFIGURE OUTPUT ${nubelo_core_only_dir}/${header} CONTENT
"#error \"nubelo_core links Qt Core only: ${module} belongs in nubelo_ui\"\n")
endforeach()

# Gives target the Qt Core only rule of nubelo_core.
function(nubelo_core_only target)
  target_include_directories(${target} BEFORE PRIVATE ${nubelo_core_only_dir})
endfunction()
