#pragma once

#include <QCursor>

// The application's numbered screen cursors: a window registers a cursor of its own under a
// number once, and any control can then take it by that number.
void setScreenCursor(int index, const QCursor& cursor);

// The cursor registered under index, or the ordinary arrow when there is none.
QCursor screenCursor(int index);
