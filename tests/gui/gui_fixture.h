#pragma once

#include "gui/quillby.h"
#include "manual_clock.h"
#include "platform/random_engine.h"
#include "recording_speaker.h"
#include "scripted_dialogs.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QColor>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

// Test messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << colour.name(QColor::HexArgb).toStdString();
}

class PracticePage;
class Session;
class User;

// The one fixture of the GUI tests: a temporary home and resource folder (the fixture word
// lists and noun list, the shipped pictures and avatars), and a shown, active QuillbyApp whose
// seams are ScriptedDialogs, a RecordingSpeaker and a ManualClock, with a seeded random engine.
// The window starts without a page; start_window builds it as the program starts it. Each test
// ends by checking that no error reached a handler guard.
class GuiFixture : public ::testing::Test
{
protected:
    GuiFixture();
    ~GuiFixture() override;
    void TearDown() override;

    // Replaces the window by one built as the program builds it at start: the learners and the
    // first page from the save file of the temporary home. New seams come with it.
    void start_window();

    // A learner saved in the temporary home, with the fixture's avatar "fox.png".
    std::shared_ptr<User> make_learner(const std::string& name = "Ann",
                                       bool strict_spelling = false);

    // The learner taken into use (with a new session) and a practice page for it, on top and
    // settled.
    PracticePage* open_practice_page(std::shared_ptr<User> learner);
    LearnerState& learners() const { return window->learner_state(); }
    // The learner in use, and its session.
    std::shared_ptr<User> in_use() const;
    std::shared_ptr<Session> run() const;
    Session& session() const { return *run(); }

    // Replaces assets/<name> ("high_priority_words", "low_priority_words") for learners made
    // afterwards.
    void write_word_list(std::string_view name, const nlohmann::ordered_json& data,
                         int version = 1) const;
    // The avatars folder, a folder of its own that tests may change.
    std::filesystem::path avatars_folder() const;

    // Lets queued events run: pages shown by their layout, focus set, deferred deletions done.
    static void settle();

    // The child of that object name; fails the test when there is none.
    template<typename Widget>
    static Widget* find(const QObject& root, const QString& name)
    {
        Widget* found = root.findChild<Widget*>(name);
        EXPECT_NE(found, nullptr) << "no " << name.toStdString();
        return found;
    }

    // Clicks the control as a pointer does, at its centre; fails the test when the control is
    // hidden, disabled or covered there by another widget, which a learner could not click.
    static void click(QWidget* control, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    void open_window(QuillbyApp::Learners learners);

    TempHome home;
    std::filesystem::path resources;
    RandomEngine random {20240601};
    ManualClock* clock;
    RecordingSpeaker* speaker;
    ScriptedDialogs* dialogs;
    std::unique_ptr<QuillbyApp> window;
};
