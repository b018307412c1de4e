#pragma once

#include "gui/elements/base_frame.h"

class QLabel;

// Five figures with their colour bars and captions: the overall figures of the learner in use or
// those of its practice run. Figures are read when the block is built; only the vocabulary
// figures follow, whenever the learner's stores change.
class StatisticsBlock : public BaseFrame
{
    Q_OBJECT

public:
    enum class Figures { Overall, Session };

    StatisticsBlock(QWidget* parent, PageServices& controller, Figures figures);

private:
    // The learned-words and to-learn figures as they stand now: the store sizes of the learner
    // in use, or its session's learned and new words.
    void update_vocabulary_figures();
    // What each of the five columns shows; defined with the block.
    struct Column;
    static const Column COLUMNS[];

    // Shows a count in one of the five figures, and names it for assistive technology with its
    // caption.
    void set_figure(QLabel* figure, long long count);
    QLabel* caption_of(const QLabel* figure) const;

    const Figures figures;
    QLabel* attempts;
    QLabel* correctly;
    QLabel* learned_words;
    QLabel* to_learn;
    QLabel* incorrectly;
    QLabel* attempts_label;
    QLabel* correctly_label;
    QLabel* learned_words_label;
    QLabel* to_learn_label;
    QLabel* incorrectly_label;
};
