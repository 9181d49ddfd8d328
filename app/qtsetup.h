#pragma once

class QCoreApplication;

// Qt's own texts (dialog buttons and titles, context menus, message-box buttons) in Russian,
// like the program's, whatever the user's locale. The translator is owned by app.
void installRussianQtTexts(QCoreApplication& app);

// The program keeps no settings between runs. Qt's widget file dialog stores its history,
// last folder and view in the user's "QtProject" settings when it is destroyed and reads
// them back next time; this points those settings at a place where no file can be made,
// so they live in memory for the run only.
void keepQtSettingsInMemory();

// Under X11, Qt hands each repainted part of a window to the X server in shared memory and
// then waits for the server's event that it has read it. The notice repaints a 518 x 15 strip
// five times a second for as long as the program runs; sending the strip in the request itself
// spares that round of events and measured a third less CPU at rest. To be called before the
// application object is made; a value the user has set is kept.
void sendRepaintsWithoutSharedMemory();
