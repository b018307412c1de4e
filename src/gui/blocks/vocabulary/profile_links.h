#pragma once

#include <QPointer>
#include <memory>

class QuillbyBlock;
class Session;
class StatisticsBlock;

// What the vocabulary page's blocks act on in the pages it was opened from: the trainer of the
// practice page that the profile page returns to, and the profile page's figures with the
// session they count. Any of them may be missing; what is missing is left alone.
struct ProfileLinks
{
    QPointer<QuillbyBlock> quillby_block;
    std::shared_ptr<Session> session;
    QPointer<StatisticsBlock> overall_statistics_block;
    QPointer<StatisticsBlock> session_statistics_block;
};
