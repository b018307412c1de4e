#pragma once

#include "gui/elements/base_frame.h"

#include <QString>

class CustomToolTip;
class QLabel;
class ThickLine;

// Five figures with their colour bars and captions: the overall figures of the learner in use or
// those of its practice run. Figures are read when the block is built; only the vocabulary
// figures follow, whenever the learner's stores change.
class StatisticsBlock : public BaseFrame
{
    Q_OBJECT

public:
    enum class Figures { Overall, Session };

    StatisticsBlock(QWidget* parent, PageServices& controller, Figures figures);

    const Figures figures;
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
    // The learned-words and to-learn figures as they stand now: the store sizes of the learner
    // in use, or its session's learned and new words.
    void update_vocabulary_figures();

private:
    QLabel* caption_of(const QLabel* figure) const;
};
