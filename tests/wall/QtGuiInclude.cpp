// Must not compile with the core's include path: see tests/wall/CMakeLists.txt.
#include <QtGui/QColor>
