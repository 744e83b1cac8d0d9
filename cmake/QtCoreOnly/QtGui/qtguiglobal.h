// Searched before Qt's own folders by quadrivio_core alone (QuadrivioCoreOnly.cmake).
// Every header of Qt Gui and Qt Widgets includes <QtGui/qtguiglobal.h>, so any of
// them included in the core, however its name is spelt and however deep the include,
// ends here.
#error "quadrivio_core links Qt Core only: a Qt Gui or Qt Widgets header cannot be included here"
