/*
 * Gives each GUI test its own home, resource folder and window, with clock, speaker, dialogs and
 * random source replaced by controllable ones. The constructor fills the resource folder and opens
 * a window without learners; a test can then open a practice page in it, or reopen the window from
 * the save file. Clicks and page changes rely on settle to deliver pending events, since no event
 * loop runs. Errors caught by handler guards are collected at the end and fail the test.
 */
#include "gui_fixture.h"

#include "core/save_file.h"
#include "core/session.h"
#include "core/user.h"
#include "gui/guarded.h"
#include "gui/views/base_view.h"
#include "gui/views/page_builder.h"
#include "gui/views/practice_view.h"
#include "platform/locations.h"

#include <QTest>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The shipped pictures, each linked into the test's own assets folder.
void link_pictures(const fs::path& from, const fs::path& into)
{
    fs::create_directories(into);
    // Takes only .png entries directly in the folder, which is why the avatars need a call of
    // their own.
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().extension() == ".png")
            fs::create_symlink(entry.path(), into / entry.path().filename());
    }
}

} // namespace

GuiFixture::GuiFixture()
    : resources(home.path() / "resources")
{
    const fs::path assets = resources / "assets";
    link_pictures(QUILLBY_ASSETS_DIR, assets);
    link_pictures(fs::path(QUILLBY_ASSETS_DIR) / "avatars", assets / "avatars");
    // Copied, not linked: write_word_list overwrites these paths, and through a link it would
    // change the originals shared by all tests.
    for (const char* list : {"high_priority_words", "low_priority_words"})
        fs::copy_file(fs::path(QUILLBY_FIXTURES_DIR) / "word_lists" / "assets" / list,
                      assets / list);
    fs::create_directories(resources / "nouns");
    fs::copy_file(fs::path(QUILLBY_FIXTURES_DIR) / "nouns" / "nouns.dat",
                  resources / "nouns" / "nouns.dat");
    // Set before the window opens, so that what it loads comes from this test's folder.
    locations::set_resource_base(resources);
    open_window(QuillbyApp::Learners::None);
}

void GuiFixture::open_window(QuillbyApp::Learners learners)
{
    // Destroys the old window first. From here until they are assigned again, clock, speaker and
    // dialogs must not be used.
    window.reset();
    WindowSeams seams;
    auto manual_clock = std::make_unique<ManualClock>();
    // Ownership moves on with the seams; the fixture keeps plain pointers, taken before the moves,
    // to steer the objects while the window lives.
    clock = manual_clock.get();
    auto recording_speaker = std::make_unique<RecordingSpeaker>(*clock);
    speaker = recording_speaker.get();
    auto scripted_dialogs = std::make_unique<ScriptedDialogs>();
    dialogs = scripted_dialogs.get();
    seams.dialogs = std::move(scripted_dialogs);
    seams.speaker = std::move(recording_speaker);
    seams.scheduler = std::move(manual_clock);
    seams.random = &random;
    seams.save_file = home.save_file();
    window = std::make_unique<QuillbyApp>(std::move(seams), learners);
    // With Learners::None no first page is built here; the test adds its own.
    if (learners == QuillbyApp::Learners::FromSaveFile)
        window->show_first_page(build_first_page(*window));
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    settle();
}

void GuiFixture::start_window()
{
    open_window(QuillbyApp::Learners::FromSaveFile);
}

GuiFixture::~GuiFixture()
{
    // The window goes before the save file it works with is closed. The resource base is
    // process-wide, so it is reset last instead of pointing at this test's folder.
    window.reset();
    home_save_file()->close();
    locations::set_resource_base({});
}

void GuiFixture::TearDown()
{
    settle();
    // A guard keeps an exception from reaching the test, which would otherwise pass. Settling
    // first lets handlers still pending add theirs.
    if (std::exception_ptr error = take_escaped_error()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& escaped) {
            ADD_FAILURE() << "an error reached a handler guard: " << escaped.what();
        } catch (...) {
            ADD_FAILURE() << "an unknown error reached a handler guard";
        }
    }
}

std::shared_ptr<User> GuiFixture::make_learner(const std::string& name, bool strict_spelling)
{
    // The learner is not yet known to the window: either open_practice_page adds it, or
    // start_window finds it in the save file.
    return std::make_shared<User>(home_save_file(), name, strict_spelling, "fox.png");
}

PracticePage* GuiFixture::open_practice_page(std::shared_ptr<User> learner)
{
    // The page builder receives only the window, so the learner must be in its state beforehand.
    window->learner_state().add(std::move(learner));
    PracticePage* page = build_practice_page(*window, nullptr);
    settle();
    return page;
}

std::shared_ptr<User> GuiFixture::in_use() const
{
    return learners().user();
}

std::shared_ptr<Session> GuiFixture::run() const
{
    return learners().session();
}

void GuiFixture::write_word_list(std::string_view name, const nlohmann::ordered_json& data,
                                 int version) const
{
    // Replaces the whole list. Version 0 with Apple gives {"version":0,"data":{"Apple":{}}}. The
    // temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(resources / "assets" / name)
        << nlohmann::ordered_json {{"version", version}, {"data", data}}.dump();
}

fs::path GuiFixture::avatars_folder() const
{
    return resources / "assets" / "avatars";
}

void GuiFixture::settle()
{
    // Handling one event can post another or schedule a deletion. Three rounds let such follow-ups
    // through, and the fixed count guarantees an end.
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        // Tests run no event loop, which is where deferred deletions otherwise happen.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void GuiFixture::click(QWidget* control, Qt::KeyboardModifiers modifiers)
{
    // A failed ASSERT leaves only this function; the calling test is marked as failed but runs on.
    ASSERT_NE(control, nullptr);
    const std::string name = control->objectName().toStdString();
    ASSERT_TRUE(control->isVisible()) << name << " is hidden";
    ASSERT_TRUE(control->isEnabled()) << name << " is disabled";
    const QPoint centre = control->rect().center();
    QWidget* top = control->window();
    // mouseClick delivers straight to the control, even under another widget, so the test checks
    // what a user would hit at the centre. A child of the control, such as a label on a button,
    // counts as the control.
    const QWidget* hit = top->childAt(control->mapTo(top, centre));
    ASSERT_TRUE(hit == control || control->isAncestorOf(hit))
        << name << " is covered by " << (hit ? hit->objectName().toStdString() : "nothing");
    QTest::mouseClick(control, Qt::LeftButton, modifiers, centre);
}
