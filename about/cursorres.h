#pragma once

#include <QCursor>
#include <QStringView>

// The embedded cursor of this name (any letter case) with the hot spot its file gives, or the
// ordinary arrow when there is no such cursor.
QCursor LoadCursorRes(QStringView name);
