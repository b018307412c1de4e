// The program as a learner's day runs it, for BM_resident_memory_after_answers: an executable
// linked as the program is (the window's code and its libraries, none of the benchmarks' own), so
// its resident memory is the program's.
//
// answers_child REPORT ANSWERS: starts on the save file of XDG_DATA_HOME, gives ANSWERS answers
// and writes its resident and anonymous kibibytes to the descriptor REPORT.
#include "core/required_resources.h"
#include "core/startup.h"
#include "core/word_entry.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/play_button.h"
#include "gui/page_stack.h"
#include "gui/qt_message_log.h"
#include "gui/quillby.h"
#include "gui/quillby_application.h"
#include "gui/views/main_view.h"
#include "gui/views/page_builder.h"
#include "gui/views/practice_view.h"
#include "manual_clock.h"
#include "platform/platform.h"
#include "program_driving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The program as main runs it, on a clock moved by hand, driven from its first page: "Continue
// Learning", then `answers` answers typed and entered, every other one right, at a learner's
// pace (three seconds each, so each verdict has gone before the next answer). Then it writes its
// resident and anonymous kibibytes to `report` as text and closes its window.
int run_answers(int argc, char** argv, int report, int answers)
{
    return run_program([&](const auto& save_file) {
        install_qt_message_log();
        check_required_resources();
        QuillbyApplication application(argc, argv);
        WindowSeams seams;
        seams.save_file = save_file;
        auto manual = std::make_unique<ManualClock>();
        ManualClock& clock = *manual;
        seams.scheduler = std::move(manual);
        QuillbyApp window(std::move(seams));
        window.show_first_page(build_first_page(window));
        window.show();
        QTimer::singleShot(0, [&] {
            auto* main = qobject_cast<MainPage*>(window.pages().top());
            if (!main) {
                QApplication::closeAllWindows();
                return;
            }
            main->findChild<QAbstractButton*>("cta_button")->click();
            run_until_idle();
            auto* practice = qobject_cast<PracticePage*>(window.pages().top());
            if (!practice) {
                QApplication::closeAllWindows();
                return;
            }
            QuillbyBlock& block = *practice->findChild<QuillbyBlock*>("quillby_block");
            auto* play = block.findChild<PlayButton*>("play_word_btn");
            auto* entry = block.findChild<EntryField*>("word_entry");
            play->click();
            for (int answer = 0; answer < answers && block.word_asked(); ++answer) {
                const std::string typed = block.word_asked()->word + (answer % 2 ? "" : "x");
                entry->setText(QString::fromStdString(typed));
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(entry, &press);
                QApplication::sendEvent(entry, &release);
                run_until_idle();
                clock.advance(3000ms);
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                run_until_idle();
            }
            const std::string kib
                = std::to_string(resident_kib()) + " " + std::to_string(anonymous_kib());
            (void)!write(report, kib.data(), kib.size());
            QApplication::closeAllWindows();
        });
        application.exec();
        application.rethrow_escaped_error();
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    int program_argc = 1;
    return run_answers(program_argc, argv, std::atoi(argv[1]), std::atoi(argv[2]));
}
