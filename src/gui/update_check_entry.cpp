/*
 * Starts a check with the default timeout and drops the returned pointer.
 */
#include "gui/update_check_entry.h"

#include "gui/update_check.h"

void quillby_start_update_check(Dialogs& dialogs, QObject* owner, const QUrl& page)
{
    check_for_updates(dialogs, owner, page);
}
