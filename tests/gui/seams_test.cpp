/*
 * Checks how callbacks and failures pass between the program and Qt: wrapped signal handlers,
 * delayed actions tied to a context object, and the box for a failed save. Delayed actions are
 * tried both in a real event loop and on a clock that the test moves by hand.
 */
#include "core/load_save.h"
#include "core/save_file_error.h"
#include "core/user.h"
#include "gui/guarded.h"
#include "gui/timer_scheduler.h"
#include "gui_fixture.h"
#include "support/file_size_limit.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

using namespace std::chrono_literals;

TEST(Guard, HandlerBodiesTakeTheSignalsArgumentsOrNone)
{
    QLineEdit field;
    QString seen;
    int calls = 0;
    QObject::connect(&field, &QLineEdit::textChanged, &field,
                     guarded([&](const QString& text) { seen = text; }));
    QObject::connect(&field, &QLineEdit::textChanged, &field, guarded([&] { ++calls; }));
    field.setText("word");
    EXPECT_EQ(seen, "word");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(take_escaped_error(), nullptr);
}

TEST(TimerScheduler, RunsAnActionOnlyWhileItsContextLives)
{
    TimerScheduler scheduler;
    auto kept = std::make_unique<QObject>();
    auto dropped = std::make_unique<QObject>();
    std::vector<std::string> ran;
    scheduler.after(0ms, kept.get(), [&] { ran.push_back("kept"); });
    scheduler.after(0ms, dropped.get(), [&] { ran.push_back("dropped"); });
    // Both actions are already scheduled, but no event loop has run yet, so even a delay of 0 ms
    // has not fired.
    dropped.reset();
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ran, std::vector<std::string> {"kept"});
}

TEST(ManualClock, RunsActionsInDueOrderOnlyWhenAdvancedAndDropsThoseWithoutContext)
{
    ManualClock clock;
    QObject context;
    auto gone = std::make_unique<QObject>();
    std::vector<std::string> ran;
    clock.after(1000ms, &context, [&] {
        ran.push_back("1000");
        // Added while the clock is being advanced, and counted from the 1000 ms at which the outer
        // action is due. It falls at 1500, the very end of the advance from 499 by 1001, so it
        // must still run in that same call.
        clock.after(500ms, &context, [&] { ran.push_back("1000+500"); });
    });
    clock.after(500ms, &context, [&] { ran.push_back("500"); });
    // Due at the same moment as the one before; the order of scheduling decides.
    clock.after(500ms, &context, [&] { ran.push_back("500 later"); });
    clock.after(700ms, gone.get(), [&] { ran.push_back("gone"); });
    gone.reset();

    clock.advance(499ms);
    EXPECT_TRUE(ran.empty());
    clock.advance(1001ms);
    EXPECT_EQ(ran, (std::vector<std::string> {"500", "500 later", "1000", "1000+500"}));
    EXPECT_EQ(clock.now(), 1500ms);
    EXPECT_EQ(clock.pending(), 0U);
}

using WindowSeamsTest = GuiFixture;

TEST_F(WindowSeamsTest, AFailedSaveShowsOneBoxUntilASaveSucceedsAndThrowsWithoutAWindow)
{
    const std::shared_ptr<User> ann = make_learner();
    {
        FileSizeLimit full_disk(1024);
        ann->set_volume(0.2);
        ann->set_volume(0.3);
    }
    ASSERT_EQ(dialogs->shown.size(), 1U);
    // A reference into the vector, so it is read before a later save can add a box and move the
    // elements.
    const ScriptedDialogs::Shown& box = dialogs->shown[0];
    EXPECT_EQ(box.kind, "error");
    EXPECT_TRUE(box.text.startsWith("Your latest progress could not be saved."));
    EXPECT_TRUE(box.text.contains(QString::fromStdString(get_savefile_path().string())));

    // This save has no limit and succeeds, so the next failure is told again.
    ann->set_volume(0.4);
    {
        FileSizeLimit full_disk(1024);
        ann->set_volume(0.5);
    }
    EXPECT_EQ(dialogs->shown.size(), 2U) << "a success ends the run of failures";

    // Without a window there is nobody to show the box, and the error reaches the caller instead.
    window.reset();
    FileSizeLimit full_disk(1024);
    EXPECT_THROW(ann->set_volume(0.6), SaveFileError);
}
