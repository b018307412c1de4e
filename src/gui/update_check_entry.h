#pragma once

#include <QtGlobal>

class Dialogs;
class QObject;
class QUrl;

// The one function the update-check module exports (update_check_module.h loads it): starts a
// check of `page` owned by `owner`, which tells its outcome through `dialogs` and deletes itself.
// It reaches the program only through the objects it is handed.
extern "C" Q_DECL_EXPORT void quillby_start_update_check(Dialogs& dialogs, QObject* owner,
                                                         const QUrl& page);
