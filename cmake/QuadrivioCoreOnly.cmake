# Qt Core only for target's own sources: a Qt Gui or Qt Widgets include there fails
# to compile. Qt's include root is on every Qt target's path, so <QtWidgets/...>
# would be found; QtCoreOnly/ is searched first and its QtGui/qtguiglobal.h, which
# all of those headers include, stops the build.
function(quadrivio_qt_core_only target)
    target_include_directories(${target} BEFORE PRIVATE
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QtCoreOnly)
endfunction()
