#pragma once

#include "platform/random_engine.h"

#include <QPixmap>
#include <string>
#include <string_view>
#include <vector>

class User;

// Avatars are resolved in one place. A name, which may come from the save file, is used only when
// it is a bare file name of the avatars folder and loads as a picture; nothing else is ever
// joined into a path.

struct AvatarPicture
{
    std::string name;
    QPixmap picture;
};

// The avatars that load as pictures, at size x size, in the folder's listing order.
std::vector<AvatarPicture> avatar_pictures(int size);

// The names of the avatars that load as pictures, in the folder's listing order.
std::vector<std::string> loadable_avatars();

// The avatar of that name at size x size; a null picture when the name is not a listed avatar
// or does not load.
QPixmap load_avatar(std::string_view name, int size);

// The learner's avatar at size x size. When the stored one cannot be used, an avatar that loads
// is chosen at random and set on the learner in memory (the next save writes it); only when no
// avatar loads at all is a neutral placeholder returned, and the learner left as it was.
QPixmap resolve_avatar(User& user, int size, RandomEngine& random);
