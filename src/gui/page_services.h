#pragma once

#include "gui/dialogs.h"
#include "gui/learner_state.h"
#include "gui/scheduler.h"
#include "gui/speaker.h"
#include "platform/random_engine.h"

class PageStack;
class QFont;

// Everything pages and blocks use from outside. The window provides it; pages never know the
// window itself.
class PageServices
{
public:
    // Every message box and question of the program.
    virtual Dialogs& dialogs() const = 0;
    virtual Speaker& speaker() const = 0;
    // Every delayed action of the pages.
    virtual Scheduler& scheduler() const = 0;
    // Every random choice of the pages (emoji, tips, avatars, words).
    virtual RandomEngine& random() const = 0;
    // The page container: 800 x 600 below the menu bar.
    virtual PageStack& pages() const = 0;
    // The font of page titles.
    virtual const QFont& title_font() const = 0;
    // Every learner, the one in use and its session.
    virtual LearnerState& learner_state() = 0;

protected:
    ~PageServices() = default;
};
