/*
 * Keeps cursors by number in one shared table; registering a number again replaces the cursor it
 * had.
 */
#include "screencursors.h"

#include <QHash>

namespace {

QHash<int, QCursor>& registry()
{
    static QHash<int, QCursor> cursors;
    return cursors;
}

} // namespace

void setScreenCursor(int index, const QCursor& cursor)
{
    registry().insert(index, cursor);
}

QCursor screenCursor(int index)
{
    return registry().value(index, QCursor(Qt::ArrowCursor));
}
