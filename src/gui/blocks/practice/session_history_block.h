#pragma once

#include "core/spelling_change.h"
#include "core/word_record.h"
#include "gui/elements/base_frame.h"

#include <QPixmap>
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class CustomToolTip;
class MarkedLabel;
class QLabel;
class User;

// The learner's last six answers, newest first: the status in green or red, the correct form (for
// a wrong answer also what was typed, with what differs from the right spelling marked in red and
// said in the row's accessible description) and how many correct spellings the word still needs.
// 750 x 200, whatever its content.
class SessionHistoryBlock : public BaseFrame
{
    Q_OBJECT

public:
    static constexpr std::size_t ROWS = 6;

    SessionHistoryBlock(QWidget* parent, PageServices& controller);

    // Records one judged answer (the learner's stores already hold its outcome) and redraws.
    void update_user_input(const WordRecord& word_dict, const QString& typed,
                           std::string_view status);

private:
    // A correction line is cut after this many characters.
    static constexpr int CORRECTION_LENGTH = 45;

    QPixmap cat_image() const;
    void compose_correction(const WordRecord& word_dict);
    // The spellings the correction shows: the word, its American spelling, or both.
    std::vector<std::string> right_spellings(const WordRecord& word_dict) const;
    void redraw();
    // The learner in use at the moment of each answer.
    User& current_user() const;

    // Oldest first; only the answers shown are kept.
    std::deque<std::string> statuses;
    std::deque<std::string> corrections;
    std::deque<std::string> user_input;
    std::deque<std::string> times_to_spell;
    // For a wrong answer, where it differs from the closest right spelling; else nothing.
    std::deque<std::vector<SpellingChange>> differences;

    QLabel* status_header;
    QLabel* header_text;
    QLabel* times_to_spell_text;
    CustomToolTip* times_to_spell_tooltip;
    QLabel* filler_image;
    std::array<QLabel*, ROWS> status_labels {};
    std::array<MarkedLabel*, ROWS> correction_labels {};
    std::array<QLabel*, ROWS> times_to_spell_labels {};
};
