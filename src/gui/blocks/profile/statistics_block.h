#pragma once

#include "gui/elements/base_frame.h"

#include <QString>
#include <memory>

class CustomToolTip;
class QLabel;
class Session;
class ThickLine;
class User;

// Five figures with their colour bars and captions: the learner's overall figures (made with a
// learner) or those of the practice run (made with a session). Figures are read when the block is
// built; only the vocabulary figures are set again, after vocabulary edits.
class StatisticsBlock : public BaseFrame
{
    Q_OBJECT

public:
    // Give one of the two.
    StatisticsBlock(QWidget* parent, QuillbyApp& controller,
                    std::shared_ptr<User> current_user = nullptr,
                    std::shared_ptr<Session> session = nullptr);

    std::shared_ptr<User> current_user;
    std::shared_ptr<Session> session;
    QString header_text;
    QLabel* header;
    QLabel* attempts;
    QLabel* correctly;
    QLabel* learned_words;
    QLabel* to_learn;
    QLabel* incorrectly;
    CustomToolTip* attempts_tooltip;
    CustomToolTip* correctly_tooltip;
    CustomToolTip* learned_words_tooltip;
    CustomToolTip* to_learn_tooltip;
    CustomToolTip* incorrectly_tooltip;
    ThickLine* blue_line;
    ThickLine* light_green_line;
    ThickLine* green_line;
    ThickLine* yellow_line;
    ThickLine* red_line;
    QLabel* attempts_label;
    QLabel* correctly_label;
    QLabel* learned_words_label;
    QLabel* to_learn_label;
    QLabel* incorrectly_label;

    // Shows a count in one of the five figures, and names it for assistive technology with its
    // caption.
    void set_figure(QLabel* figure, long long count);
    // The learned-words and to-learn figures as they stand now: the store sizes of the learner,
    // or the session's learned and new words.
    void update_vocabulary_figures();

private:
    QLabel* caption_of(const QLabel* figure) const;
};
