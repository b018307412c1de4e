#pragma once

#include "core/save_data.h"

#include <QObject>
#include <memory>
#include <string>
#include <string_view>

class SaveFile;
class Session;
class User;

// Who is learning. Every saved learner is held here in memory, and while the program runs this
// is the truth: the save file is read once at start and from then on only written. With them the
// learner in use and the session of its practice run. Pages and blocks read the learner here and
// follow the signals; a change one page makes reaches the others only through them.
class LearnerState : public QObject
{
    Q_OBJECT

public:
    // Every learner is read from and saved to `save_file`.
    explicit LearnerState(std::shared_ptr<SaveFile> save_file);
    ~LearnerState() override;

    // For new learners.
    const std::shared_ptr<SaveFile>& save_file() const { return file; }

    // Every learner as the program knows them, in file order, with the name of the last user.
    const SaveData& saved() const { return data; }
    // The learner in use; nullptr until one is chosen or registered.
    const std::shared_ptr<User>& user() const { return current; }
    // The practice run of the learner in use; a new one with every learner taken into use.
    const std::shared_ptr<Session>& session() const { return run; }
    // Whether a learner other than the one in use holds the name.
    bool name_taken_by_another(std::string_view name) const;

    // The learners as read at start, and the one of them to go on with (none without learners).
    void start(SaveData saved, std::shared_ptr<User> in_use);
    // Takes the saved learner of that name into use with a new session, its word stores read
    // first; false, and nothing changes, when no learner has it. Throws SaveFileError, and nothing
    // changes, when the stores cannot be read.
    bool switch_to(std::string_view name);
    // A learner just made (and saved) joins the others and comes into use with a new session.
    void add(std::shared_ptr<User> learner);

    // The name and avatar of the learner in use, each saved.
    void edit_profile(const std::string& name, const std::string& avatar);
    void set_strict_spelling(bool on);
    void set_only_from_vocabulary(bool on);
    // After the stores of the learner in use changed: words added, deleted or practised.
    void stores_changed(bool vocabulary, bool learned_words);

signals:
    void learner_switched();
    void vocabulary_changed();
    void learned_words_changed();
    // Practice from the vocabulary alone was switched on or off.
    void play_mode_changed();
    // Name, avatar or strict spelling.
    void profile_changed();

private:
    void take_into_use(std::shared_ptr<User> learner);

    std::shared_ptr<SaveFile> file;
    SaveData data;
    std::shared_ptr<User> current;
    std::shared_ptr<Session> run;
};
